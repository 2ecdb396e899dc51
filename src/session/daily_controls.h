#pragma once

#include <array>

#include "engine/interface.h"
#include "engine/ref.h"

namespace tl {

class Object;

// Days a month calendar shows: six weeks of seven days, Monday first.
inline constexpr size_t kCalendarCells = 42;
// Blocks in a bar of the statistics' chart at its longest.
inline constexpr size_t kBarBlocks = 10;

// One bar of the statistics' chart: its blocks, shown as many as its share of the longest, and
// its count.
struct StatsBar {
  std::array<Ref<Object>, kBarBlocks> blocks;
  Ref<UiText> count;
};

// One day of the archive's month calendar: its button, number and the tick of a day won.
struct CalendarCell {
  Ref<Object> button;
  Ref<UiText> number;
  Ref<Object> tick;
};

// The controls and texts of the daily puzzle's screens beyond its first: the countdown, its win
// panel, its statistics and its archive.
struct DailyControls {
  // "Next Daily in 5 h 12 min" on the daily screen and on the win panel.
  Ref<UiText> countdown;
  Ref<UiText> wonCountdown;
  // The win panel: the day, the moves against the fewest, the streak and how a share went.
  Ref<UiText> wonDate;
  Ref<UiText> wonMoves;
  Ref<UiText> wonStreak;
  Ref<UiText> shareStatus;
  // The statistics: days played and won, the streaks, the chart's bars and the hints.
  Ref<UiText> statsDays;
  Ref<UiText> statsStreaks;
  std::array<StatsBar, 4> bars;
  Ref<UiText> statsHints;
  // The archive: the month shown, its days, and the buttons to the months before and after.
  Ref<UiText> month;
  std::array<CalendarCell, kCalendarCells> days;
  Ref<Object> earlierMonth;
  Ref<Object> laterMonth;
};

}  // namespace tl
