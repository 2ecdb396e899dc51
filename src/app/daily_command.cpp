#include "app/daily_command.h"

#include <memory>
#include <optional>

#include "app/arguments.h"
#include "engine/json.h"
#include "engine/message_text.h"
#include "engine/preferences.h"
#include "rules/level_generator.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/daily_words.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// The day `--date` names, today's UTC date without it.
CalendarDay ChosenDay(const Arguments& flags) {
  const std::optional<std::string> text = flags.Value("date");
  if (!text) return TodayUtc();
  const std::optional<CalendarDay> day = DayFromText(*text);
  if (!day) throw UsageError("--date needs a real date written YYYY-MM-DD, not " + Quoted(*text));
  if (*day < FirstDailyDay())
    throw UsageError("--date " + *text + " is before the first Daily, " +
                     DateText(FirstDailyDay()));
  return *day;
}

int PrintPuzzle(CalendarDay day, bool json, std::ostream& out) {
  const rules::LevelOrigin origin = DailyOrigin(day);
  const rules::GeneratedLevel made = rules::GenerateLevel(origin.seed, origin.difficulty);
  const std::string moves = rules::MovesText(made.moves);
  if (json) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("date").String(DateText(day));
    writer.Key("day").Int(DailyNumber(day));
    writer.Key("code").String(made.code);
    writer.Key("moves").String(moves);
    writer.Key("moveCount").Int(static_cast<int64_t>(made.moves.size()));
    writer.EndObject();
    out << writer.str() << '\n';
    return 0;
  }
  out << "daily " << DateText(day) << ", day " << DailyNumber(day) << '\n';
  out << "code " << made.code << '\n';
  out << made.moves.size() << (made.moves.size() == 1 ? " move " : " moves ") << moves << '\n';
  return 0;
}

int PrintStats(const Arguments& flags, CalendarDay today, std::ostream& out, std::ostream& err) {
  const std::optional<std::filesystem::path> folder = flags.Path("data-dir");
  if (!folder) throw UsageError("daily --stats needs --data-dir DIR");
  // Only read: nothing is saved.
  const std::unique_ptr<Preferences> saved = OpenSavedProgress(
      *folder, [&err](const std::string& line) { err << "tidelands: " << OneLine(line) << '\n'; });
  const DailySummary summary =
      SummarizeDaily(ReadDailyStats(*saved), ReadDailyRecord(*saved), today);
  if (flags.Has("json")) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("date").String(DateText(today));
    writer.Key("played").Int(summary.played);
    writer.Key("won").Int(summary.won);
    writer.Key("wonPercent").Int(summary.wonPercent);
    writer.Key("currentStreak").Int(summary.currentStreak);
    writer.Key("bestStreak").Int(summary.bestStreak);
    writer.Key("overFewest").BeginObject();
    for (size_t k = 0; k < kOverFewestGroups.size(); ++k)
      writer.Key(std::string(kOverFewestGroups[k])).Int(summary.overFewest[k]);
    writer.EndObject();
    writer.Key("hints").Int(summary.hints);
    writer.EndObject();
    out << writer.str() << '\n';
    return 0;
  }
  out << "played " << summary.played << '\n';
  out << "won " << summary.won << " (" << summary.wonPercent << " %)\n";
  out << "streak " << summary.currentStreak << " (best " << summary.bestStreak << ") on "
      << DateText(today) << '\n';
  out << "wins by moves over the fewest:";
  for (size_t k = 0; k < kOverFewestGroups.size(); ++k)
    out << (k ? ", " : " ") << kOverFewestGroups[k] << ": " << summary.overFewest[k];
  out << '\n';
  out << "hints " << summary.hints << '\n';
  return 0;
}

}  // namespace

int RunDaily(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Arguments flags(args, {"date", "data-dir"}, {"stats", "json"});
  const CalendarDay day = ChosenDay(flags);
  if (flags.Has("stats")) return PrintStats(flags, day, out, err);
  if (flags.Path("data-dir")) throw UsageError("--data-dir goes with --stats");
  return PrintPuzzle(day, flags.Has("json"), out);
}

}  // namespace tl
