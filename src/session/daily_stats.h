#pragma once

#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "session/calendar_day.h"

namespace tl {

class Preferences;
struct DailyRecord;

// Preferences keys of the daily puzzle's statistics: the days played, the days won (each with
// its moves, the fewest known for it and whether it was won on its own date) and the hints
// asked for each day (with the moves they came before).
inline constexpr std::string_view kDailyPlayedDaysKey = "dailyPlayedDays";
inline constexpr std::string_view kDailyWonDaysKey = "dailyWonDays";
inline constexpr std::string_view kDailyHintDaysKey = "dailyHintDays";

// Every key of the statistics, for the store's list of known keys.
std::span<const std::string_view> DailyStatsKeys();

// One day's win: the moves it took, the fewest the solver knows for the day, and whether it was
// won on the day itself (an archive day won later keeps no streak going).
struct DailyWin {
  int moves = 0;
  int fewest = 0;
  bool onItsDay = true;

  bool operator==(const DailyWin&) const = default;
};

// The hints asked on one day's puzzle: how many, and the moves (1 the first) each came before.
struct DailyHints {
  int count = 0;
  std::set<int> beforeMoves;

  bool operator==(const DailyHints&) const = default;
};

// Every day's puzzle played and won, kept as sets of days so two games' statistics merge by
// union: a day won anywhere counts once.
struct DailyStats {
  std::set<CalendarDay> played;
  std::map<CalendarDay, DailyWin> won;
  std::map<CalendarDay, DailyHints> hints;

  bool operator==(const DailyStats&) const = default;
};

// The saved statistics; entries that do not read (a date that is no date, a bad count) are left
// out, and a save without them reads as none.
DailyStats ReadDailyStats(const Preferences& preferences);
// Stores `stats` in memory; the caller saves.
void WriteDailyStats(Preferences& preferences, const DailyStats& stats);

// The statistics of two games together: every day played or won by either, a day won by both
// kept with the fewer moves (and on its day if either won it so), the hints of a day the more.
DailyStats MergeDailyStats(const DailyStats& one, const DailyStats& other);

// `day` played.
void StatsPlayed(DailyStats& stats, CalendarDay day);
// `day` won in `moves` with the fewest known `fewest`; a day won before keeps the fewer moves.
void StatsWon(DailyStats& stats, CalendarDay day, int moves, int fewest, bool onItsDay);
// A hint asked on `day` before its move `beforeMove` (1 the first).
void StatsHinted(DailyStats& stats, CalendarDay day, int beforeMove);

// The bar chart's groups of wins by moves over the fewest known: 0, 1–2, 3–5, 6 and more.
inline constexpr std::array<std::string_view, 4> kOverFewestGroups = {"0", "1-2", "3-5", "6+"};
// The group of a win `over` moves past the fewest known.
size_t OverFewestGroup(int over);

// What the statistics screen and the `daily --stats` command show.
struct DailySummary {
  int played = 0;
  int won = 0;
  // Days won out of days played, in whole percent (0 with none played).
  int wonPercent = 0;
  int currentStreak = 0;
  int bestStreak = 0;
  // Wins in each of `kOverFewestGroups`.
  std::array<int, 4> overFewest = {};
  int hints = 0;
};

// The summary on `today`: a streak counts days won on their own date one after another, the
// current one while its last win is today or yesterday; the older record's streaks (kept before
// the statistics were) count as far as they reach.
DailySummary SummarizeDaily(const DailyStats& stats, const DailyRecord& record, CalendarDay today);

}  // namespace tl
