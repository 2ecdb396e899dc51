#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/level_table.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The table as the level start sees it: filled by LoadAllLevels on a fresh holder.
class LevelTableTest : public ::testing::Test {
 protected:
  static const TutorialManager& Loaded() {
    static const TutorialManager holder = [] {
      TutorialManager loaded;
      loaded.LoadAllLevels();
      return loaded;
    }();
    return holder;
  }
  static const std::vector<std::vector<std::string>>& Hexes() { return Loaded().levelHexes; }
  static const std::vector<std::vector<int32_t>>& Requirements() {
    return Loaded().levelRequirements;
  }
};

TEST_F(LevelTableTest, HoldsFiftyLevelsOfFullSize) {
  // These sizes are asserted rather than expected because the loop below indexes both lists up to
  // kLevelCount.
  ASSERT_EQ(Hexes().size(), 50u);
  ASSERT_EQ(Requirements().size(), 50u);
  size_t cells = 0;
  for (int n = 0; n < kLevelCount; ++n) {
    EXPECT_EQ(Hexes()[n].size(), 73u) << "level " << n;
    EXPECT_EQ(Requirements()[n].size(), 5u) << "level " << n;
    cells += Hexes()[n].size();
  }
  EXPECT_EQ(cells, 3650u);
}

struct CodeCount {
  std::string code;
  int cells;
  int levels;
};

TEST_F(LevelTableTest, EveryCodeOccursAsOftenAsDesigned) {
  // Each row gives a code, its cells over the whole table and the levels that hold it. The cells
  // add up to 3650, which is 50 levels of 73, so changing one cell disturbs two rows: a "0" turned
  // into "P" makes them 2092 and 6.
  const std::vector<CodeCount> expected = {
      {"0", 2093, 50}, {"C", 50, 50},   {"P", 5, 1},    {"PL", 2, 1},    {"Pl", 1, 1},
      {"PS", 392, 49}, {"W", 17, 9},    {"WL", 48, 14}, {"WS", 295, 36}, {"F", 15, 5},
      {"FL", 35, 7},   {"FS", 140, 25}, {"M", 46, 13},  {"ML", 164, 41}, {"K", 166, 37},
      {"R", 13, 8},    {"RL", 33, 20},  {"G", 23, 14},  {"GL", 24, 17},  {"S", 9, 6},
      {"SL", 16, 9},   {"N", 15, 10},   {"NL", 8, 4},   {"V", 14, 5},    {"VL", 3, 1},
      {"VS", 23, 9},
  };
  std::map<std::string, int> cells;
  std::map<std::string, int> levels;
  for (const auto& level : Hexes()) {
    // The set counts a code once per level, however many of its cells carry it.
    std::set<std::string> seen(level.begin(), level.end());
    for (const auto& code : level) ++cells[code];
    for (const auto& code : seen) ++levels[code];
  }
  for (const auto& row : expected) {
    EXPECT_EQ(cells[row.code], row.cells) << "cells of " << row.code;
    EXPECT_EQ(levels[row.code], row.levels) << "levels of " << row.code;
  }
  // The loop above looks only at expected codes; this pass the other way catches a code in the
  // table that has no row.
  std::set<std::string> expectedCodes;
  for (const auto& row : expected) expectedCodes.insert(row.code);
  for (const auto& [code, count] : cells) EXPECT_TRUE(expectedCodes.count(code)) << code;
}

TEST_F(LevelTableTest, EachLevelHasOneCityAndSevenToFiftyNineIslands) {
  int fewest = rules::kBoardCellCount;
  int most = 0;
  for (int n = 0; n < kLevelCount; ++n) {
    const auto& level = Hexes()[n];
    EXPECT_EQ(std::count(level.begin(), level.end(), "C"), 1) << "level " << n;
    const int used =
        rules::kBoardCellCount - static_cast<int>(std::count(level.begin(), level.end(), "0"));
    fewest = std::min(fewest, used);
    most = std::max(most, used);
  }
  EXPECT_EQ(fewest, 7);
  EXPECT_EQ(most, 59);
}

TEST_F(LevelTableTest, EveryPositionIsUsedIncludingTheLast) {
  std::set<int> used;
  std::map<int, std::string> lastCell;
  for (int n = 0; n < kLevelCount; ++n) {
    for (int i = 0; i < rules::kBoardCellCount; ++i)
      if (Hexes()[n][i] != "0") used.insert(i);
    if (Hexes()[n][72] != "0") lastCell[n] = Hexes()[n][72];
  }
  EXPECT_EQ(used.size(), 73u);
  const std::map<int, std::string> expected = {{31, "R"},  {33, "M"}, {40, "VS"},
                                               {43, "WS"}, {47, "G"}, {48, "PS"}};
  EXPECT_EQ(lastCell, expected);
}

TEST_F(LevelTableTest, FirstLevelIsTheDesignedIntroduction) {
  std::vector<std::string> expected(73, "0");
  expected[28] = "WL";
  expected[36] = "C";
  expected[37] = "PS";
  expected[38] = "RL";
  expected[39] = "WL";
  expected[40] = "ML";
  expected[49] = "WL";
  EXPECT_THAT(Hexes()[0], ElementsAreArray(expected));
  EXPECT_THAT(Requirements()[0], ElementsAre(0, 3, 0, 0, 0));
  for (const auto& code : Hexes()[0]) {
    EXPECT_NE(code[0], 'F') << code;
    EXPECT_NE(code[0], 'V') << code;
  }
}

TEST_F(LevelTableTest, LastLevelHasAnUnlockedPlacedPath) {
  EXPECT_EQ(Hexes()[49][38], "Pl");
  EXPECT_THAT(Requirements()[49], ElementsAre(0, 0, 5, 0, 0));
}

TEST_F(LevelTableTest, RequirementsUseTheDesignedValuesAndSpread) {
  std::set<int> values;
  std::map<int, int> levelsByNonZero;
  for (const auto& level : Requirements()) {
    int nonZero = 0;
    for (const int32_t value : level) {
      ASSERT_GE(value, 0);
      values.insert(value);
      if (value != 0) ++nonZero;
    }
    ++levelsByNonZero[nonZero];
  }
  const std::set<int> expectedValues = {0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                        10, 11, 12, 13, 14, 15, 16, 18, 24};
  EXPECT_EQ(values, expectedValues);
  const std::map<int, int> expectedSpread = {{1, 17}, {2, 19}, {3, 10}, {4, 3}, {5, 1}};
  EXPECT_EQ(levelsByNonZero, expectedSpread);
}

TEST_F(LevelTableTest, IslandTypesAreIntroducedInTutorialOrder) {
  std::map<char, int> firstLevel;
  // Levels are visited in ascending order and emplace leaves an existing key alone, so each letter
  // keeps the first level it appears in.
  for (int n = 0; n < kLevelCount; ++n)
    for (const auto& code : Hexes()[n])
      if (code != "0") firstLevel.emplace(code[0], n);
  const std::map<char, int> expected = {{'P', 0},  {'W', 0},  {'M', 0}, {'R', 0},
                                        {'C', 0},  {'F', 5},  {'G', 5}, {'K', 8},
                                        {'N', 11}, {'S', 16}, {'V', 19}};
  EXPECT_EQ(firstLevel, expected);
}

TEST_F(LevelTableTest, StockCodesAreOnlyForPaletteTypes) {
  std::set<char> stocked;
  // The S must be the second character: "SL" and a lone "S" have it as their type letter and are
  // not stock.
  for (const auto& level : Hexes())
    for (const auto& code : level)
      if (code.size() == 2 && code[1] == 'S') stocked.insert(code[0]);
  EXPECT_EQ(stocked, (std::set<char>{'P', 'W', 'F', 'V'}));
}

TEST(TutorialManagerTable, StartsEmptyAndReloadingReplacesTheLists) {
  TutorialManager holder;
  EXPECT_TRUE(holder.levelHexes.empty());
  EXPECT_TRUE(holder.levelRequirements.empty());
  holder.LoadAllLevels();
  const auto firstHexes = holder.levelHexes;
  // Spoils the first level's city cell, so the final comparison shows that reloading restores the
  // content; a load that appended would leave 100 levels.
  holder.levelHexes[0][36] = "0";
  holder.LoadAllLevels();
  EXPECT_EQ(holder.levelHexes.size(), 50u);
  EXPECT_EQ(holder.levelRequirements.size(), 50u);
  EXPECT_EQ(holder.levelHexes, firstHexes);
}

TEST(CellCodes, StockAndLockedAreReadFromTheSecondCharacter) {
  struct Case {
    const char* code;
    bool stock;
    bool locked;
  };
  // "C" counts as locked without a second character, and in "SS" the first S is the type and the
  // second marks stock.
  const Case cases[] = {
      {"P", false, false}, {"PS", true, false}, {"PL", false, true}, {"Pl", false, false},
      {"C", false, true},  {"S", false, false}, {"SS", true, false}, {"SL", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsStockCode(c.code), c.stock) << c.code;
    EXPECT_EQ(IsLockedCode(c.code), c.locked) << c.code;
  }
}

}  // namespace
}  // namespace tl
