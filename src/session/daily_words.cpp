#include "session/daily_words.h"

#include <algorithm>

namespace tl {
namespace {

constexpr const char* kOwnMark = "\xF0\x9F\x9F\xA6";     // U+1F7E6, a large blue square
constexpr const char* kHintedMark = "\xF0\x9F\x92\xA1";  // U+1F4A1, a light bulb

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

CalendarDay FirstDailyDay() {
  return DayOf(2026, 12, 1).value();
}

int DailyNumber(CalendarDay day) {
  return day.days - FirstDailyDay().days + 1;
}

std::string NextDailyText(int64_t utcSeconds) {
  const int64_t minutes = (SecondsToNextDay(utcSeconds) + 59) / 60;
  const std::string left =
      minutes < 60 ? std::to_string(minutes) + " min"
                   : std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
  return "Next Daily in " + left;
}

std::string ResultMarks(const DailyResult& result) {
  std::string marks;
  for (int move = 1; move <= result.moves; ++move)
    marks += result.hintedMoves.contains(move) ? kHintedMark : kOwnMark;
  return marks;
}

std::string DailyShareText(const DailyResult& result, const std::string& link) {
  const int hinted =
      static_cast<int>(std::count_if(result.hintedMoves.begin(), result.hintedMoves.end(),
                                     [&](int move) { return move >= 1 && move <= result.moves; }));
  std::string text = "Tidelands Daily " + DateText(result.day) + " (day " +
                     std::to_string(DailyNumber(result.day)) + ")\n";
  text += "Won in " + Counted(result.moves, "move", "moves") + " (fewest known " +
          std::to_string(result.fewest) + "), " + Counted(result.hints, "hint", "hints") +
          ", streak " + Counted(result.streak, "day", "days") + "\n";
  text += ResultMarks(result) + "\n";
  text += Counted(result.moves - hinted, "move", "moves") + " on my own, " +
          Counted(hinted, "move", "moves") + " after a hint.\n";
  if (!link.empty()) text += link + "\n";
  return text;
}

}  // namespace tl
