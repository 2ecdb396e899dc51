/*
 * Tests the calendar arithmetic and the record of daily play built on it. Dates are turned into
 * day counts and into year-month-day numbers and back. A record is then carried through a week,
 * each call to DailyPlayed or DailyWon returning the record for the next step, with the streak
 * judged against the day that is asked about. The last test sends a record through a preferences
 * file and then reads hand-written files with bad values.
 */
#include "session/daily_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "session/calendar_day.h"

namespace tl {
namespace {

CalendarDay Day(int32_t year, int32_t month, int32_t day) {
  // value() throws for a date that does not exist, so a mistyped date fails the test at once.
  return DayOf(year, month, day).value();
}

TEST(CalendarDay, DatesAndDayNumbersAgree) {
  struct Case {
    int32_t year, month, day;
    int32_t days;
  };
  // Day numbers from 1 January 1970 across the leap rules (2000 and 2400 leap, 1900 not) and eras.
  const Case cases[] = {
      {1970, 1, 1, 0},     {1970, 3, 1, 59},      {1969, 12, 31, -1},   {2000, 2, 29, 11016},
      {2000, 3, 1, 11017}, {2026, 12, 25, 20812}, {1900, 3, 1, -25508}, {2400, 2, 29, 157113},
  };
  for (const Case& c : cases) {
    const std::optional<CalendarDay> day = DayOf(c.year, c.month, c.day);
    ASSERT_TRUE(day) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(day->days, c.days) << c.year << "-" << c.month << "-" << c.day;
    // The number holds the decimal digits of the date: 25 December 2026 is 2026 * 10000 + 12 * 100
    // + 25 = 20261225.
    EXPECT_EQ(DateNumber(*day), c.year * 10000 + c.month * 100 + c.day);
    EXPECT_EQ(DayFromNumber(DateNumber(*day)), day);
  }
  EXPECT_EQ(DateText(Day(2026, 1, 5)), "2026-01-05");
}

TEST(CalendarDay, EveryDayOfFourHundredYearsFollowsTheLast) {
  CalendarDay day = Day(1900, 1, 1);
  // Four hundred years hold 400 * 365 + 97 leap days = 146097 days, so the walk from 1 January
  // 1900 ends on 1 January 2300.
  for (int k = 0; k < 146097; ++k) {
    const CalendarDay next{day.days + 1};
    const int32_t number = DateNumber(next);
    ASSERT_EQ(DayFromNumber(number), next) << number;
    // Date numbers rise but leave gaps at month ends, as from 19000131 to 19000201, so only the
    // order is checked.
    ASSERT_GT(number, DateNumber(day));
    day = next;
  }
  EXPECT_EQ(DateNumber(day), 23000101);
}

TEST(CalendarDay, NumbersThatNameNoDateAreRefused) {
  // These cover 29 February in a common year and in 1900, month 13, day 0, 31 April, zero and
  // negative numbers, a five-digit year, and a number too short to hold a month.
  for (int64_t number :
       {20260229LL, 19000229LL, 20261301LL, 20261200LL, 20260431LL, 0LL, -1LL, 100000101LL, 99LL})
    EXPECT_EQ(DayFromNumber(number), std::nullopt) << number;
  EXPECT_TRUE(DayFromNumber(20240229));
}

TEST(DailyRecord, StreakGrowsOnDaysWonInARowAndLapsesAfterAMissedDay) {
  const CalendarDay monday = Day(2026, 12, 28);
  const CalendarDay tuesday{monday.days + 1};
  const CalendarDay wednesday{monday.days + 2};
  // Friday is 1 January 2027, so the week crosses a year end and the streak has to work on day
  // counts rather than on date numbers.
  const CalendarDay friday{monday.days + 4};

  DailyRecord record;
  EXPECT_EQ(CurrentStreak(record, monday), 0);
  record = DailyPlayed(record, monday, 3);
  EXPECT_FALSE(WonToday(record, monday));
  EXPECT_EQ(record.moves, 3);
  record = DailyWon(record, monday, 7);
  EXPECT_TRUE(WonToday(record, monday));
  EXPECT_EQ(CurrentStreak(record, monday), 1);
  EXPECT_EQ(CurrentStreak(record, tuesday), 1) << "the run still stands the next day";

  record = DailyWon(record, tuesday, 9);
  record = DailyWon(record, tuesday, 6);
  EXPECT_EQ(record.moves, 6) << "the fewest moves of the day are kept";
  EXPECT_EQ(CurrentStreak(record, tuesday), 2) << "winning again the same day adds nothing";
  record = DailyPlayed(record, tuesday, 12);
  EXPECT_TRUE(record.won) << "playing on after a win keeps the win";

  // Playing on a new day clears the win of the day before, but the streak of 2 still stands
  // because Tuesday was yesterday.
  record = DailyPlayed(record, wednesday, 2);
  EXPECT_FALSE(WonToday(record, wednesday));
  EXPECT_EQ(CurrentStreak(record, wednesday), 2);
  EXPECT_EQ(CurrentStreak(record, friday), 0) << "a day went by without a win";

  // The run had lapsed, so this win starts again at 1, while the best streak keeps the earlier 2.
  record = DailyWon(record, friday, 5);
  EXPECT_EQ(record.streak, 1);
  EXPECT_EQ(record.bestStreak, 2);
}

TEST(DailyRecord, SurvivesTheSavedFileAndReadsBadValuesAsAbsent) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tidelands-daily-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = folder / "preferences.txt";
  DailyRecord record;
  record = DailyWon(record, Day(2026, 12, 24), 11);
  record = DailyWon(record, Day(2026, 12, 25), 8);
  record = DailyPlayed(record, Day(2026, 12, 26), 4);
  {
    // The scope ends this object before a new one reads the file, so the comparison rests on what
    // was saved.
    Preferences preferences(file, {});
    WriteDailyRecord(preferences, record);
    ASSERT_TRUE(preferences.Save());
  }
  EXPECT_EQ(ReadDailyRecord(Preferences(file, {})), record);

  struct Case {
    const char* name;
    const char* lines;
    DailyRecord expected;
  };
  DailyRecord lastWonOnly;
  lastWonOnly.lastWon = Day(2026, 12, 25);
  lastWonOnly.streak = 4;
  // The matching case has no dailyBestStreak line; the best streak is expected to be raised to the
  // current one.
  lastWonOnly.bestStreak = 4;
  // A bad date takes the win and moves of that day with it, a streak needs the day it was last
  // won, and negative counts read as zero.
  const std::vector<Case> cases = {
      {"no date that exists", "dailyDate=20261232\ndailyWon=1\ndailyMoves=5\n", {}},
      {"a streak without its day", "dailyStreak=9\n", {}},
      {"negative counts",
       "dailyLastWon=20261225\ndailyStreak=-3\ndailyBestStreak=-1\n",
       {std::nullopt, false, 0, 0, Day(2026, 12, 25), 0}},
      {"a streak and its day", "dailyLastWon=20261225\ndailyStreak=4\n", lastWonOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Mode "w" empties the file, so nothing is left from the previous case. The folder already
      // exists from the Save above.
      std::FILE* out = std::fopen(file.c_str(), "w");
      ASSERT_NE(out, nullptr);
      std::fputs(c.lines, out);
      std::fclose(out);
    }
    EXPECT_EQ(ReadDailyRecord(Preferences(file, {})), c.expected);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tl
