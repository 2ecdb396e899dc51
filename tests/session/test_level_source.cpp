#include "session/level_source.h"

#include <gtest/gtest.h>

#include "rules/level_code.h"
#include "rules/level_generator.h"
#include "session/level_table.h"

namespace tl {
namespace {

TEST(LevelSource, TheCampaignIsTheFiftyDesignedLevels) {
  const StoredLevels campaign;
  ASSERT_EQ(campaign.Count(), kLevelCount);
  const std::vector<LevelData> table = LevelTable();
  for (int n = 0; n < kLevelCount; ++n) {
    const rules::Level level = campaign.LevelAt(n);
    EXPECT_EQ(level.cells, table[static_cast<size_t>(n)].cells) << n;
    EXPECT_EQ(level.requirements, table[static_cast<size_t>(n)].requirements);
    EXPECT_EQ(level.origin.kind, rules::LevelOrigin::Kind::Stored);
    EXPECT_EQ(level.origin.stored, n);
    EXPECT_EQ(level.title, "Level " + std::to_string(n + 1));
  }
}

TEST(LevelSource, GeneratedLevelsFollowOneAnotherFromTheirFirstSeed) {
  const GeneratedLevels endless(rules::Difficulty::Easy, 500);
  EXPECT_FALSE(endless.Count());
  // The place is added to the first seed, so place 0 uses 500 and place 3 uses 503.
  for (int place : {0, 3}) {
    const rules::Level level = endless.LevelAt(place);
    EXPECT_EQ(level.origin.seed, 500u + static_cast<uint64_t>(place));
    EXPECT_EQ(level.origin.difficulty, rules::Difficulty::Easy);
    EXPECT_TRUE(level.SameBoard(rules::GenerateLevel(500 + place, rules::Difficulty::Easy).level));
  }
  EXPECT_FALSE(endless.LevelAt(0).SameBoard(endless.LevelAt(1)));
}

TEST(LevelSource, TheDailyPuzzleIsTheDaysGeneratedLevel) {
  // The seed is the date's digits read as one number: 2026 * 10000 + 12 * 100 + 25 = 20261225.
  EXPECT_EQ(DailySeed(2026, 12, 25), 20261225u);
  const rules::Level today = DailyLevel(2026, 12, 25);
  EXPECT_EQ(today.origin.kind, rules::LevelOrigin::Kind::Daily);
  EXPECT_EQ(today.origin.day, "2026-12-25");
  EXPECT_EQ(today.title, "Daily puzzle 2026-12-25");
  EXPECT_TRUE(today.SameBoard(rules::GenerateLevel(20261225, rules::Difficulty::Normal).level));
  EXPECT_FALSE(today.SameBoard(DailyLevel(2026, 12, 26)));
}

}  // namespace
}  // namespace tl
