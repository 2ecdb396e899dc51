// The menus' side of the daily puzzle: its screen with the countdown, its win panel and the
// sharing of a result, its statistics and its archive of past days.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "rules/level_code.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/daily_words.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/menu_controls.h"
#include "session/other_level.h"

namespace tl {
namespace {

// A day that cannot be played faintly shows its number.
constexpr float kUnplayableAlpha = 0.3f;

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string StreakLine(const DailySummary& summary) {
  return "Streak: " + Counted(summary.currentStreak, "day", "days") + " in a row, best " +
         std::to_string(summary.bestStreak);
}

// The first day of the month `day` falls in, and of the month `months` later (or earlier).
CalendarDay MonthOf(CalendarDay day, int months = 0) {
  const int32_t number = DateNumber(day);
  const int32_t index = number / 10000 * 12 + (number / 100 % 100 - 1) + months;
  return DayOf(index / 12, index % 12 + 1, 1).value();
}

// Days from Monday, 0 to 6.
int Weekday(CalendarDay day) {
  return ((day.days + 3) % 7 + 7) % 7;
}

}  // namespace

void GameMenus::OpenDaily() {
  ShowKind(MenuScreen::Daily);
}

void GameMenus::RefreshDaily() {
  const CalendarDay day = Today();
  const Preferences& preferences = scene().preferences();
  const DailyRecord record = ReadDailyRecord(preferences);
  SetText(kinds.dailyDate, DateText(day) + " (UTC)");
  std::string result = "One puzzle a day, the same for all.";
  if (WonToday(record, day))
    result = "Won today in " + Counted(record.moves, "move", "moves") + ".";
  else if (record.day == day)
    result = "Not won yet: " + Counted(record.moves, "move", "moves") + " made.";
  SetText(kinds.dailyResult, result);
  SetText(kinds.dailyStreak, StreakLine(SummarizeDaily(ReadDailyStats(preferences), record, day)));
  RefreshDailyClock();
}

void GameMenus::PlayDaily() {
  Make(DailyOrigin(Today()));
}

void GameMenus::ShowDailyWon() {
  scene().sharing().ClearOutcome();
  Show(MenuScreen::DailyWon);
}

void GameMenus::RefreshDailyWon() {
  const MainActivity* level = mainActivity.get();
  if (!level) return;
  const LevelSession& session = level->session();
  const std::optional<CalendarDay> day = session.DailyDay();
  if (!day) return;
  const Preferences& preferences = scene().preferences();
  const DailySummary summary =
      SummarizeDaily(ReadDailyStats(preferences), ReadDailyRecord(preferences), Today());
  const int moves = static_cast<int>(session.history().done().size());
  const size_t known = session.level().other->knownWin.size();
  const int fewest = known == 0 ? moves : static_cast<int>(known);
  SetText(daily.wonDate, DateText(*day) + ", day " + std::to_string(DailyNumber(*day)));
  SetText(daily.wonMoves, "Won in " + Counted(moves, "move", "moves") + " (fewest known " +
                              std::to_string(fewest) + ")");
  SetText(daily.wonStreak, StreakLine(summary));
  RefreshDailyClock();
}

void GameMenus::ShareDailyResult() {
  const MainActivity* level = mainActivity.get();
  if (!level || open_ != MenuScreen::DailyWon) return;
  const LevelSession& session = level->session();
  const std::optional<CalendarDay> day = session.DailyDay();
  if (!day) return;
  const Preferences& preferences = scene().preferences();
  const DailyStats stats = ReadDailyStats(preferences);
  DailyResult result;
  result.day = *day;
  result.moves = static_cast<int>(session.history().done().size());
  const size_t known = session.level().other->knownWin.size();
  result.fewest = known == 0 ? result.moves : static_cast<int>(known);
  if (const auto hinted = stats.hints.find(*day); hinted != stats.hints.end()) {
    result.hintedMoves = hinted->second.beforeMoves;
    result.hints = hinted->second.count;
  }
  result.streak = SummarizeDaily(stats, ReadDailyRecord(preferences), Today()).currentStreak;
  Sharing& sharing = scene().sharing();
  ShareRequest request;
  request.title = "Tidelands Daily";
  request.code = rules::LevelCode(level->CurrentLevel());
  request.link = sharing.LinkTo(request.code);
  request.text = DailyShareText(result, "");
  request.wholeText = true;
  sharing.Share(request);
  RefreshDailyClock();
}

void GameMenus::RefreshDailyClock() {
  if (open_ == MenuScreen::Daily) {
    // Past midnight the screen shows the new day's puzzle.
    if (const UiText* date = kinds.dailyDate.get();
        date && date->text != DateText(Today()) + " (UTC)") {
      RefreshDaily();
      return;
    }
    SetText(daily.countdown, NextDailyText(clock()));
  }
  if (open_ != MenuScreen::DailyWon) return;
  SetText(daily.wonCountdown, NextDailyText(clock()));
  SetText(daily.shareStatus, ShareStatusLine(scene().sharing().outcome(),
                                             "The result is copied: paste it to a friend.",
                                             "Could not copy the result."));
}

void GameMenus::OpenDailyStats() {
  if (open_ != MenuScreen::Daily && open_ != MenuScreen::DailyWon) return;
  statsFrom_ = open_;
  Show(MenuScreen::DailyStats);
}

void GameMenus::RefreshDailyStats() {
  const Preferences& preferences = scene().preferences();
  const DailySummary summary =
      SummarizeDaily(ReadDailyStats(preferences), ReadDailyRecord(preferences), Today());
  SetText(daily.statsDays, "Played " + std::to_string(summary.played) + ", won " +
                               std::to_string(summary.won) + " (" +
                               std::to_string(summary.wonPercent) + " %)");
  SetText(daily.statsStreaks, "Streak " + std::to_string(summary.currentStreak) + ", best " +
                                  std::to_string(summary.bestStreak));
  const int longest =
      std::max(1, *std::max_element(summary.overFewest.begin(), summary.overFewest.end()));
  for (size_t k = 0; k < daily.bars.size(); ++k) {
    const int count = summary.overFewest[k];
    // A bar of any wins shows at least one block; the longest shows them all.
    const size_t shown = count == 0 ? 0
                                    : std::max<size_t>(1, (static_cast<size_t>(count) * kBarBlocks +
                                                           static_cast<size_t>(longest) / 2) /
                                                              static_cast<size_t>(longest));
    for (size_t b = 0; b < kBarBlocks; ++b)
      if (Object* block = daily.bars[k].blocks[b].get()) block->Show(b < shown);
    SetText(daily.bars[k].count, std::to_string(count));
  }
  SetText(daily.statsHints, "Hints used: " + std::to_string(summary.hints));
}

void GameMenus::OpenDailyArchive() {
  if (open_ != MenuScreen::Daily) return;
  archiveMonth_ = MonthOf(Today());
  Show(MenuScreen::DailyArchive);
}

void GameMenus::ShowEarlierMonth() {
  if (open_ != MenuScreen::DailyArchive || archiveMonth_ <= MonthOf(FirstDailyDay())) return;
  archiveMonth_ = MonthOf(archiveMonth_, -1);
  RefreshArchive();
}

void GameMenus::ShowLaterMonth() {
  if (open_ != MenuScreen::DailyArchive || archiveMonth_ >= MonthOf(Today())) return;
  archiveMonth_ = MonthOf(archiveMonth_, 1);
  RefreshArchive();
}

std::optional<CalendarDay> GameMenus::ArchiveDay(int cell) const {
  const CalendarDay day{archiveMonth_.days - Weekday(archiveMonth_) + cell};
  if (cell < 0 || cell >= static_cast<int>(kCalendarCells) || MonthOf(day) != archiveMonth_)
    return std::nullopt;
  return day;
}

void GameMenus::RefreshArchive() {
  const int32_t number = DateNumber(archiveMonth_);
  SetText(daily.month,
          std::string(kMonthNames[number / 100 % 100 - 1]) + " " + std::to_string(number / 10000));
  const CalendarDay today = Today();
  const DailyStats stats = ReadDailyStats(scene().preferences());
  for (size_t k = 0; k < daily.days.size(); ++k) {
    const CalendarCell& cell = daily.days[k];
    const std::optional<CalendarDay> day = ArchiveDay(static_cast<int>(k));
    if (Object* button = cell.button.get()) button->Show(day.has_value());
    if (!day) continue;
    const bool playable = *day >= FirstDailyDay() && *day <= today;
    if (UiText* shown = cell.number.get()) {
      shown->text = std::to_string(DateNumber(*day) % 100);
      shown->colour.a = playable ? 1.0f : kUnplayableAlpha;
    }
    if (Object* tick = cell.tick.get()) tick->Show(stats.won.contains(*day));
  }
  if (Object* earlier = daily.earlierMonth.get())
    earlier->Show(archiveMonth_ > MonthOf(FirstDailyDay()));
  if (Object* later = daily.laterMonth.get()) later->Show(archiveMonth_ < MonthOf(today));
}

void GameMenus::PlayArchiveDay(int cell) {
  if (open_ != MenuScreen::DailyArchive) return;
  const std::optional<CalendarDay> day = ArchiveDay(cell);
  if (!day || *day < FirstDailyDay() || *day > Today()) return;
  Make(DailyOrigin(*day));
}

}  // namespace tl
