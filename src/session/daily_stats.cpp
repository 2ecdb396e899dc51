#include "session/daily_stats.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/preferences.h"
#include "session/daily_record.h"
#include "session/saved_record.h"

namespace tl {
namespace {

// The parts of `text` between `separator`s; an empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A whole number from 0 up written in decimal digits alone, or nothing.
std::optional<int> Count(std::string_view text) {
  int value = 0;
  if (text.empty() || text.size() > 9) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<CalendarDay> DayIn(std::string_view text) {
  const std::optional<int> number = Count(text);
  return number ? DayFromNumber(*number) : std::nullopt;
}

std::string Number(CalendarDay day) {
  return std::to_string(DateNumber(day));
}

// The saved text of `key`, empty when none is saved.
std::string TextOf(const Preferences& preferences, std::string_view key) {
  return RecordReader(preferences).Text(key).value_or("");
}

// The longest run of days one after another in `days`, and the run that ends on `last`.
struct Runs {
  int longest = 0;
  int endingOn = 0;
};

Runs RunsOf(const std::set<CalendarDay>& days, CalendarDay last) {
  Runs runs;
  int run = 0;
  std::optional<CalendarDay> before;
  for (CalendarDay day : days) {
    run = before && before->days + 1 == day.days ? run + 1 : 1;
    runs.longest = std::max(runs.longest, run);
    if (day == last) runs.endingOn = run;
    before = day;
  }
  return runs;
}

}  // namespace

std::span<const std::string_view> DailyStatsKeys() {
  static constexpr std::array kKeys = {kDailyPlayedDaysKey, kDailyWonDaysKey, kDailyHintDaysKey};
  return kKeys;
}

DailyStats ReadDailyStats(const Preferences& preferences) {
  DailyStats stats;
  // The texts outlive the views the entries are read through.
  const std::string played = TextOf(preferences, kDailyPlayedDaysKey);
  const std::string won = TextOf(preferences, kDailyWonDaysKey);
  const std::string hinted = TextOf(preferences, kDailyHintDaysKey);
  for (std::string_view entry : Split(played, ','))
    if (const std::optional<CalendarDay> day = DayIn(entry)) stats.played.insert(*day);
  for (std::string_view entry : Split(won, ',')) {
    const std::vector<std::string_view> parts = Split(entry, ':');
    if (parts.size() != 4) continue;
    const std::optional<CalendarDay> day = DayIn(parts[0]);
    const std::optional<int> moves = Count(parts[1]);
    const std::optional<int> fewest = Count(parts[2]);
    const std::optional<int> onItsDay = Count(parts[3]);
    if (!day || !moves || !fewest || !onItsDay || *onItsDay > 1) continue;
    StatsWon(stats, *day, *moves, *fewest, *onItsDay == 1);
  }
  for (std::string_view entry : Split(hinted, ',')) {
    const std::vector<std::string_view> parts = Split(entry, ':');
    if (parts.size() != 3) continue;
    const std::optional<CalendarDay> day = DayIn(parts[0]);
    const std::optional<int> count = Count(parts[1]);
    if (!day || !count) continue;
    DailyHints& hints = stats.hints[*day];
    hints.count = std::max(hints.count, *count);
    for (std::string_view move : Split(parts[2], '.'))
      if (const std::optional<int> before = Count(move); before && *before > 0)
        hints.beforeMoves.insert(*before);
  }
  return stats;
}

void WriteDailyStats(Preferences& preferences, const DailyStats& stats) {
  std::string played;
  for (CalendarDay day : stats.played) played += (played.empty() ? "" : ",") + Number(day);
  std::string won;
  for (const auto& [day, win] : stats.won)
    won += (won.empty() ? "" : ",") + Number(day) + ":" + std::to_string(win.moves) + ":" +
           std::to_string(win.fewest) + ":" + (win.onItsDay ? "1" : "0");
  std::string hinted;
  for (const auto& [day, hints] : stats.hints) {
    std::string moves;
    for (int move : hints.beforeMoves) moves += (moves.empty() ? "" : ".") + std::to_string(move);
    hinted +=
        (hinted.empty() ? "" : ",") + Number(day) + ":" + std::to_string(hints.count) + ":" + moves;
  }
  RecordWriter saving(preferences);
  saving.TextOrNone(kDailyPlayedDaysKey, played);
  saving.TextOrNone(kDailyWonDaysKey, won);
  saving.TextOrNone(kDailyHintDaysKey, hinted);
}

DailyStats MergeDailyStats(const DailyStats& one, const DailyStats& other) {
  DailyStats merged = one;
  merged.played.insert(other.played.begin(), other.played.end());
  for (const auto& [day, win] : other.won)
    StatsWon(merged, day, win.moves, win.fewest, win.onItsDay);
  for (const auto& [day, hints] : other.hints) {
    DailyHints& kept = merged.hints[day];
    kept.count = std::max(kept.count, hints.count);
    kept.beforeMoves.insert(hints.beforeMoves.begin(), hints.beforeMoves.end());
  }
  return merged;
}

void StatsPlayed(DailyStats& stats, CalendarDay day) {
  stats.played.insert(day);
}

void StatsWon(DailyStats& stats, CalendarDay day, int moves, int fewest, bool onItsDay) {
  stats.played.insert(day);
  const DailyWin win{std::max(moves, 0), std::max(fewest, 0), onItsDay};
  const auto [at, added] = stats.won.emplace(day, win);
  if (added) return;
  DailyWin& kept = at->second;
  if (win.moves < kept.moves) {
    kept.moves = win.moves;
    kept.fewest = win.fewest;
  }
  kept.onItsDay = kept.onItsDay || win.onItsDay;
}

void StatsHinted(DailyStats& stats, CalendarDay day, int beforeMove) {
  DailyHints& hints = stats.hints[day];
  ++hints.count;
  if (beforeMove > 0) hints.beforeMoves.insert(beforeMove);
}

size_t OverFewestGroup(int over) {
  if (over <= 0) return 0;
  if (over <= 2) return 1;
  if (over <= 5) return 2;
  return 3;
}

DailySummary SummarizeDaily(const DailyStats& stats, const DailyRecord& record, CalendarDay today) {
  DailySummary summary;
  std::set<CalendarDay> played = stats.played;
  std::set<CalendarDay> onTheirDays;
  for (const auto& [day, win] : stats.won) {
    played.insert(day);
    if (win.onItsDay) onTheirDays.insert(day);
    ++summary.overFewest[OverFewestGroup(win.moves - win.fewest)];
  }
  summary.played = static_cast<int>(played.size());
  summary.won = static_cast<int>(stats.won.size());
  if (summary.played > 0)
    summary.wonPercent = (200 * summary.won + summary.played) / (2 * summary.played);
  for (const auto& [day, hints] : stats.hints) summary.hints += hints.count;

  const Runs toToday = RunsOf(onTheirDays, today);
  const Runs toYesterday = RunsOf(onTheirDays, CalendarDay{today.days - 1});
  summary.currentStreak =
      std::max({toToday.endingOn, toYesterday.endingOn, CurrentStreak(record, today)});
  summary.bestStreak =
      std::max({toToday.longest, record.bestStreak, record.streak, summary.currentStreak});
  return summary;
}

}  // namespace tl
