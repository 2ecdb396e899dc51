#include "session/calendar_day.h"

#include <chrono>
#include <cstdio>

#include "engine/languages.h"

namespace tl {
namespace {

// Years are counted from 1 March in eras of 400 years, so the leap day is the last of a year and
// every era has the same 146 097 days.
constexpr int32_t kEraDays = 146097;
constexpr int32_t kDaysFrom0000To1970 = 719468;
constexpr int64_t kSecondsPerDay = 86400;

bool IsLeap(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Needs a month from 1 to 12, as it indexes the table; DayOf tests that first.
int32_t MonthLength(int32_t year, int32_t month) {
  static constexpr int32_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kLengths[month - 1];
}

// Rounds down where plain division rounds towards zero, so a day before era 0 lands in era -1 with
// a remainder that is not negative. The divisor must be positive.
int32_t FloorDivide(int32_t value, int32_t divisor) {
  return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

struct Date {
  int32_t year;
  int32_t month;
  int32_t day;
};

Date DateOf(CalendarDay calendarDay) {
  const int32_t shifted = calendarDay.days + kDaysFrom0000To1970;
  const int32_t era = FloorDivide(shifted, kEraDays);
  const int32_t dayOfEra = shifted - era * kEraDays;
  // Takes out the leap days before dividing by 365: for day 20812, dayOfEra is 9795 and (9795 - 6)
  // / 365 gives year 26 of era 5.
  const int32_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // From March on, five months take 153 days. Day 299 of the year gives month 9, which starts at
  // day 275, hence 25 December.
  const int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int32_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const int32_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const int32_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace

std::optional<CalendarDay> DayOf(int32_t year, int32_t month, int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > MonthLength(year, month))
    return std::nullopt;
  const int32_t marchYear = month <= 2 ? year - 1 : year;
  const int32_t era = FloorDivide(marchYear, 400);
  const int32_t yearOfEra = marchYear - era * 400;
  const int32_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  const int32_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return CalendarDay{era * kEraDays + dayOfEra - kDaysFrom0000To1970};
}

int32_t DateNumber(CalendarDay day) {
  const Date date = DateOf(day);
  return date.year * 10000 + date.month * 100 + date.day;
}

std::optional<CalendarDay> DayFromNumber(int64_t number) {
  // Tested before narrowing to 32 bits; DayOf then refuses impossible parts, as in 20260230.
  if (number < 0 || number > 99991231) return std::nullopt;
  const auto value = static_cast<int32_t>(number);
  return DayOf(value / 10000, value / 100 % 100, value % 100);
}

std::string DateText(CalendarDay day) {
  const Date date = DateOf(day);
  // Room for any three numbers, so no date is ever cut short.
  char text[3 * 12];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                static_cast<int>(date.month), static_cast<int>(date.day));
  return text;
}

std::string ShownDate(CalendarDay day) {
  const Date date = DateOf(day);
  return FormatDate(date.year, date.month, date.day);
}

std::optional<CalendarDay> DayFromText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto digits = [&](size_t from, size_t count) -> std::optional<int32_t> {
    int32_t value = 0;
    for (size_t k = from; k < from + count; ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      value = value * 10 + (text[k] - '0');
    }
    return value;
  };
  const std::optional<int32_t> year = digits(0, 4);
  const std::optional<int32_t> month = digits(5, 2);
  const std::optional<int32_t> day = digits(8, 2);
  if (!year || !month || !day) return std::nullopt;
  return DayOf(*year, *month, *day);
}

CalendarDay TodayUtc() {
  return DayAt(UtcSecondsNow());
}

int64_t UtcSecondsNow() {
  const auto now = std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

CalendarDay DayAt(int64_t utcSeconds) {
  const int64_t days = utcSeconds >= 0 ? utcSeconds / kSecondsPerDay
                                       : (utcSeconds - kSecondsPerDay + 1) / kSecondsPerDay;
  return CalendarDay{static_cast<int32_t>(days)};
}

int64_t SecondsToNextDay(int64_t utcSeconds) {
  return (static_cast<int64_t>(DayAt(utcSeconds).days) + 1) * kSecondsPerDay - utcSeconds;
}

}  // namespace tl
