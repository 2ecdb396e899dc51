#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "session/calendar_day.h"

namespace tl {

class Preferences;

// Preferences keys of the daily puzzle's record.
inline constexpr std::string_view kDailyDateKey = "dailyDate";
inline constexpr std::string_view kDailyWonKey = "dailyWon";
inline constexpr std::string_view kDailyMovesKey = "dailyMoves";
inline constexpr std::string_view kDailyStreakKey = "dailyStreak";
inline constexpr std::string_view kDailyLastWonKey = "dailyLastWon";
inline constexpr std::string_view kDailyBestStreakKey = "dailyBestStreak";

// Every key of the daily record, for the store's list of known keys.
std::span<const std::string_view> DailyRecordKeys();

// The daily puzzle as the player left it: the last day played and how it went, and the run of
// days won one after another.
struct DailyRecord {
  // The last day whose puzzle was played; nothing before the first.
  std::optional<CalendarDay> day;
  // Whether that day's puzzle was won, and the moves it took (the moves made so far while not).
  bool won = false;
  int moves = 0;
  // Days won one after another, ending on `lastWon`, and the longest such run ever.
  int streak = 0;
  std::optional<CalendarDay> lastWon;
  int bestStreak = 0;

  bool operator==(const DailyRecord&) const = default;
};

// The saved record; a missing or impossible value reads as absent (a date that is no date, a
// negative count), and a streak without the day it ended on reads as none.
DailyRecord ReadDailyRecord(const Preferences& preferences);
// Stores `record` in memory; the caller saves.
void WriteDailyRecord(Preferences& preferences, const DailyRecord& record);

// The record after `moves` were made on `today`'s puzzle without winning it: a new day starts a
// new result; a day already won keeps its win.
DailyRecord DailyPlayed(DailyRecord record, CalendarDay today, int moves);
// The record after `today`'s puzzle was won in `moves`: the fewest moves of the day's wins are
// kept, and the streak grows by one when yesterday was won too (otherwise it starts again at 1).
DailyRecord DailyWon(DailyRecord record, CalendarDay today, int moves);
// The streak as it stands on `today`: the run still counts while its last win is today or
// yesterday, and is 0 once a day went by without one.
int CurrentStreak(const DailyRecord& record, CalendarDay today);
// True when `today`'s puzzle has been won.
bool WonToday(const DailyRecord& record, CalendarDay today);

}  // namespace tl
