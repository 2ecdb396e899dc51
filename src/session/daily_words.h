#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "session/calendar_day.h"

namespace tl {

// The first daily puzzle's day, 1 December 2026: day 1, and the archive's first day.
CalendarDay FirstDailyDay();
// The number of `day`'s puzzle, counted from the first one (1).
int DailyNumber(CalendarDay day);

// The countdown to the next daily puzzle at `utcSeconds`, in whole minutes rounded up:
// "Next Daily in 5 h 12 min", "Next Daily in 1 h 0 min", "Next Daily in 12 min". It changes once
// a minute.
std::string NextDailyText(int64_t utcSeconds);

// What a daily result's share says: the day, its moves against the fewest known, the hints and
// the streak.
struct DailyResult {
  CalendarDay day;
  int moves = 0;
  int fewest = 0;
  // The moves (1 the first) a hint came before, and the hints asked in all.
  std::set<int> hintedMoves;
  int hints = 0;
  int streak = 0;
};

// The marks of a result, one a move without showing the level: a blue square for a move made
// alone, a light bulb for one a hint came before.
std::string ResultMarks(const DailyResult& result);

// The text a result is shared as: a title line with the date and the day's number, the moves
// against the fewest, the hints and the streak in words, the marks and the marks again in words
// (for a screen reader), then `link` when there is one.
std::string DailyShareText(const DailyResult& result, const std::string& link);

}  // namespace tl
