#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

// A day of the calendar, counted in days from 1 January 1970; days follow each other by +1.
struct CalendarDay {
  int32_t days = 0;

  auto operator<=>(const CalendarDay&) const = default;
};

// The day of `year`-`month`-`day` (month 1 to 12, day 1 to its length), or nothing for a date
// that does not exist.
std::optional<CalendarDay> DayOf(int32_t year, int32_t month, int32_t day);

// The date of `day` as the number YYYYMMDD (25 December 2026 is 20261225): the form the saved
// data keeps and the daily puzzle's seed.
int32_t DateNumber(CalendarDay day);
// The day a YYYYMMDD number names, or nothing when it names no date.
std::optional<CalendarDay> DayFromNumber(int64_t number);

// The date as the game shows it, "2026-12-25".
std::string DateText(CalendarDay day);
// The day as the shown language writes a date ("3 January 2027", "3. Januar 2027").
std::string ShownDate(CalendarDay day);
// The day a "YYYY-MM-DD" text names, or nothing for any other text or a date that does not exist.
std::optional<CalendarDay> DayFromText(std::string_view text);

// Today's date in UTC by the system clock.
CalendarDay TodayUtc();

// Seconds since 1970-01-01 00:00 UTC by the system clock.
int64_t UtcSecondsNow();
// The UTC date at `utcSeconds` seconds since 1970-01-01 00:00 UTC.
CalendarDay DayAt(int64_t utcSeconds);
// Seconds from `utcSeconds` to the next UTC midnight, 1 to 86400.
int64_t SecondsToNextDay(int64_t utcSeconds);

}  // namespace tl
