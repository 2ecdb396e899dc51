// `tidelands daily`: a day's puzzle whose printed moves win its printed code, the statistics of a
// data folder, and bad dates refused as usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The text of "key":"…" in a line of JSON without escapes.
std::string Field(const std::string& json, const std::string& key) {
  const std::string start = "\"" + key + "\":\"";
  const size_t at = json.find(start);
  if (at == std::string::npos) return "";
  const size_t from = at + start.size();
  return json.substr(from, json.find('"', from) - from);
}

TEST(DailyCommand, TheDaysMovesWinTheDaysCode) {
  for (const char* date : {"2026-12-01", "2027-01-03"}) {
    SCOPED_TRACE(date);
    const CommandOutcome day = RunCommand({"daily", "--date", date, "--json"});
    ASSERT_EQ(day.status, 0) << day.err;
    const std::string code = Field(day.out, "code");
    const std::string moves = Field(day.out, "moves");
    ASSERT_FALSE(code.empty());
    const CommandOutcome played = RunCommand({"play", "--code", code, "--moves", moves, "--json"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_THAT(played.out, HasSubstr("\"won\":true"));
    // The plain form says the same day, number and code.
    const CommandOutcome plain = RunCommand({"daily", "--date", date});
    EXPECT_THAT(plain.out, StartsWith("daily " + std::string(date) + ", day "));
    EXPECT_THAT(plain.out, HasSubstr("\ncode " + code + "\n"));
    EXPECT_THAT(plain.out, HasSubstr(" " + moves + "\n"));
  }
}

TEST(DailyCommand, BadDatesAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"daily", "--date", "2027-02-29"}, "--date needs a real date written YYYY-MM-DD"},
      {{"daily", "--date", "27-01-03"}, "--date needs a real date written YYYY-MM-DD"},
      {{"daily", "--date", "2026-11-30"}, "before the first Daily, 2026-12-01"},
      {{"daily", "--stats"}, "daily --stats needs --data-dir DIR"},
      {{"daily", "--data-dir", "x"}, "--data-dir goes with --stats"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandOutcome run = RunCommand(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.said));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
}

TEST(DailyCommand, TheStatisticsOfADataFolder) {
  const ScratchFolder folder("tl-daily-stats");
  std::ofstream(folder / "preferences.txt")
      << "dailyPlayedDays=\"20261220,20261221,20261222,20261223\"\n"
         "dailyWonDays=\"20261221:12:12:1,20261222:14:12:1,20261223:20:12:1,20261205:9:9:0\"\n"
         "dailyHintDays=\"20261222:2:4.7\"\n";
  const CommandOutcome json = RunCommand(
      {"daily", "--stats", "--data-dir", folder.path().string(), "--date", "2026-12-24", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(
      json.out,
      "{\"date\":\"2026-12-24\",\"played\":5,\"won\":4,\"wonPercent\":80,\"currentStreak\":3,"
      "\"bestStreak\":3,\"overFewest\":{\"0\":2,\"1-2\":1,\"3-5\":0,\"6+\":1},\"hints\":2}\n");
  const CommandOutcome later = RunCommand(
      {"daily", "--stats", "--data-dir", folder.path().string(), "--date", "2026-12-26"});
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_THAT(later.out, HasSubstr("streak 0 (best 3) on 2026-12-26\n"));
  EXPECT_THAT(later.out, HasSubstr("won 4 (80 %)\n"));
}

}  // namespace
}  // namespace tl
