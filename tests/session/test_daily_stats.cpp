// The daily puzzle's statistics: streaks kept and broken, archive wins, two games merged through
// the saved file, an older save, and the texts a result is shown and shared with.
#include "session/daily_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/preferences.h"
#include "session/daily_record.h"
#include "session/daily_words.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

CalendarDay Day(int32_t year, int32_t month, int32_t day) {
  return DayOf(year, month, day).value();
}

CalendarDay After(CalendarDay day, int days) {
  return CalendarDay{day.days + days};
}

std::filesystem::path Scratch(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tidelands-" + name + "-" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game's daily play as its wins and plays go in: the legacy record moves only on a day's own
// date, as the game moves it.
struct Player {
  DailyRecord record;
  DailyStats stats;

  void Win(CalendarDay day, int moves, int fewest, bool onItsDay = true) {
    if (onItsDay) record = DailyWon(record, day, moves);
    StatsWon(stats, day, moves, fewest, onItsDay);
  }
  void Play(CalendarDay day) { StatsPlayed(stats, day); }
};

TEST(DailyStats, StreaksAreKeptBrokenAndUntouchedByArchiveWins) {
  const CalendarDay first = Day(2026, 12, 1);
  struct Case {
    const char* name;
    // Wins as (day offset from the first, moves over a fewest of 10, won on its own date).
    std::vector<std::tuple<int, int, bool>> wins;
    std::vector<int> playedOnly;
    int today;
    DailySummary expected;
  };
  const std::vector<Case> cases = {
      {"three days in a row, today the last",
       {{0, 0, true}, {1, 2, true}, {2, 7, true}},
       {},
       2,
       {3, 3, 100, 3, 3, {1, 1, 0, 1}, 0}},
      {"kept while yesterday was won",
       {{0, 0, true}, {1, 1, true}},
       {},
       2,
       {2, 2, 100, 2, 2, {1, 1, 0, 0}, 0}},
      {"broken by a missed day, the best kept",
       {{0, 3, true}, {1, 5, true}, {2, 0, true}, {4, 6, true}},
       {3},
       6,
       {5, 4, 80, 0, 3, {1, 0, 2, 1}, 0}},
      {"an archive win fills no gap",
       {{0, 0, true}, {1, 0, false}, {2, 0, true}},
       {},
       2,
       {3, 3, 100, 1, 1, {3, 0, 0, 0}, 0}},
      {"played and lost days count as played",
       {{5, 4, true}},
       {3, 4},
       5,
       {3, 1, 33, 1, 1, {0, 0, 1, 0}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player;
    for (int day : c.playedOnly) player.Play(After(first, day));
    for (const auto& [day, over, onItsDay] : c.wins)
      player.Win(After(first, day), 10 + over, 10, onItsDay);
    const DailySummary got = SummarizeDaily(player.stats, player.record, After(first, c.today));
    EXPECT_EQ(got.played, c.expected.played);
    EXPECT_EQ(got.won, c.expected.won);
    EXPECT_EQ(got.wonPercent, c.expected.wonPercent);
    EXPECT_EQ(got.currentStreak, c.expected.currentStreak);
    EXPECT_EQ(got.bestStreak, c.expected.bestStreak);
    EXPECT_EQ(got.overFewest, c.expected.overFewest);
  }
}

TEST(DailyStats, AnArchiveWinLeavesTheStreakAsItWas) {
  const CalendarDay today = Day(2026, 12, 20);
  Player player;
  player.Win(After(today, -1), 9, 9);
  player.Win(today, 9, 9);
  const DailySummary before = SummarizeDaily(player.stats, player.record, today);
  player.Win(Day(2026, 12, 3), 12, 9, false);
  const DailySummary after = SummarizeDaily(player.stats, player.record, today);
  EXPECT_EQ(after.won, before.won + 1);
  EXPECT_EQ(after.currentStreak, 2);
  EXPECT_EQ(after.bestStreak, before.bestStreak);
  EXPECT_EQ(player.record.lastWon, today) << "the archive day never reached the record";
}

// Two games sharing one data folder each save in turn: the file ends with every day either won,
// a day won by both counted once with its fewer moves, and the streak over both games' days.
TEST(DailyStats, TwoGamesSavingInTurnMergeTheirDays) {
  const std::filesystem::path folder = Scratch("daily-stats");
  const CalendarDay monday = Day(2026, 12, 14);
  {
    const auto one = OpenSavedProgress(folder, {});
    const auto other = OpenSavedProgress(folder, {});
    // Both loaded before either saved: each knows only its own days.
    DailyStats first;
    StatsWon(first, monday, 11, 9, true);
    StatsWon(first, After(monday, 1), 9, 9, true);
    StatsHinted(first, monday, 3);
    WriteDailyStats(*one, first);
    ASSERT_TRUE(one->Save());
    DailyStats second;
    StatsWon(second, monday, 10, 9, true);
    StatsWon(second, After(monday, 2), 14, 9, true);
    StatsPlayed(second, After(monday, 3));
    StatsHinted(second, monday, 5);
    StatsHinted(second, monday, 6);
    WriteDailyStats(*other, second);
    ASSERT_TRUE(other->Save());
  }
  const auto reread = OpenSavedProgress(folder, {});
  const DailyStats merged = ReadDailyStats(*reread);
  EXPECT_EQ(merged.won.size(), 3u);
  EXPECT_EQ(merged.won.at(monday).moves, 10) << "the fewer moves of the day both won";
  EXPECT_EQ(merged.played.size(), 4u);
  EXPECT_EQ(merged.hints.at(monday).count, 2) << "the more hints of the day, not their sum";
  EXPECT_EQ(merged.hints.at(monday).beforeMoves, (std::set<int>{3, 5, 6}));
  const DailySummary summary = SummarizeDaily(merged, ReadDailyRecord(*reread), After(monday, 3));
  EXPECT_EQ(summary.won, 3);
  EXPECT_EQ(summary.played, 4);
  EXPECT_EQ(summary.currentStreak, 3) << "days won by either game, one after another";
  std::filesystem::remove_all(folder);
}

// An older save has the record's streak and none of the sets: it loads with its streak, and a
// win the next day goes on from it.
TEST(DailyStats, AnOlderSavesStreakCountsOn) {
  const std::filesystem::path folder = Scratch("daily-older");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kPreferencesFileName)
      << "dailyDate=20261210\ndailyWon=1\ndailyMoves=8\ndailyStreak=4\ndailyLastWon=20261210\n"
         "dailyBestStreak=6\n";
  Player player;
  {
    const auto saved = OpenSavedProgress(folder, {});
    player.record = ReadDailyRecord(*saved);
    player.stats = ReadDailyStats(*saved);
  }
  EXPECT_TRUE(player.stats.won.empty());
  const CalendarDay next = Day(2026, 12, 11);
  DailySummary summary = SummarizeDaily(player.stats, player.record, next);
  EXPECT_EQ(summary.currentStreak, 4);
  EXPECT_EQ(summary.bestStreak, 6);
  player.Win(next, 9, 9);
  summary = SummarizeDaily(player.stats, player.record, next);
  EXPECT_EQ(summary.currentStreak, 5);
  EXPECT_EQ(summary.won, 1);
  std::filesystem::remove_all(folder);
}

TEST(DailyStats, SavedEntriesThatDoNotReadAreLeftOut) {
  Preferences saved;
  saved.SetString(kDailyPlayedDaysKey, "20261201,20261232,x,20261203");
  saved.SetString(kDailyWonDaysKey, "20261201:7:5:1,20261202:7:5,20261203:-1:5:1,20261204:8:8:2");
  saved.SetString(kDailyHintDaysKey, "20261201:2:3.0.4,20261202:x:1,20261203:1:");
  const DailyStats stats = ReadDailyStats(saved);
  EXPECT_EQ(stats.played, (std::set<CalendarDay>{Day(2026, 12, 1), Day(2026, 12, 3)}));
  ASSERT_EQ(stats.won.size(), 1u);
  EXPECT_EQ(stats.won.at(Day(2026, 12, 1)), (DailyWin{7, 5, true}));
  ASSERT_EQ(stats.hints.size(), 2u);
  EXPECT_EQ(stats.hints.at(Day(2026, 12, 1)), (DailyHints{2, {3, 4}}));
  EXPECT_EQ(stats.hints.at(Day(2026, 12, 3)), (DailyHints{1, {}}));
  Preferences again;
  WriteDailyStats(again, stats);
  EXPECT_EQ(ReadDailyStats(again), stats);
  EXPECT_EQ(again.GetString(kDailyWonDaysKey), "20261201:7:5:1");
}

TEST(DailyWords, TheCountdownRunsToTheNextUtcMidnight) {
  const int64_t midnight = int64_t{Day(2026, 12, 25).days} * 86400;
  struct Case {
    int64_t at;
    const char* shown;
  };
  const Case cases[] = {
      {midnight - 86400, "Next Daily in 24 h 0 min"},
      {midnight - 86399, "Next Daily in 24 h 0 min"},
      {midnight - 5 * 3600 - 12 * 60, "Next Daily in 5 h 12 min"},
      {midnight - 5 * 3600 - 11 * 60 - 1, "Next Daily in 5 h 12 min"},
      {midnight - 3600, "Next Daily in 1 h 0 min"},
      {midnight - 3599, "Next Daily in 1 h 0 min"},
      {midnight - 3540, "Next Daily in 59 min"},
      {midnight - 12 * 60, "Next Daily in 12 min"},
      {midnight - 1, "Next Daily in 1 min"},
      {midnight, "Next Daily in 24 h 0 min"},
      {midnight + 60, "Next Daily in 23 h 59 min"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextDailyText(c.at), c.shown) << c.at - midnight;
    EXPECT_EQ(DayAt(c.at), c.at < midnight ? Day(2026, 12, 24) : Day(2026, 12, 25))
        << c.at - midnight;
  }
  // Once a minute, and only then, the text changes.
  int changes = 0;
  for (int64_t at = midnight - 7200; at < midnight - 3600; ++at)
    changes += NextDailyText(at) != NextDailyText(at + 1);
  EXPECT_EQ(changes, 60);
  EXPECT_EQ(DailyNumber(Day(2026, 12, 1)), 1);
  EXPECT_EQ(DailyNumber(Day(2027, 1, 3)), 34);
}

TEST(DailyWords, TheSharedTextsOfAWonAndAHintedDay) {
  DailyResult won;
  won.day = Day(2026, 12, 25);
  won.moves = 12;
  won.fewest = 12;
  won.streak = 3;
  EXPECT_EQ(DailyShareText(won, ""), Fixture("share_won.txt"));

  DailyResult hinted;
  hinted.day = Day(2027, 1, 2);
  hinted.moves = 5;
  hinted.fewest = 4;
  hinted.hintedMoves = {2, 5, 9};
  hinted.hints = 3;
  hinted.streak = 1;
  EXPECT_EQ(DailyShareText(hinted, "https://example.org/?code=1abc"), Fixture("share_hinted.txt"));
  EXPECT_EQ(ResultMarks(hinted).find("1abc"), std::string::npos) << "marks show no level";
}

}  // namespace
}  // namespace tl
