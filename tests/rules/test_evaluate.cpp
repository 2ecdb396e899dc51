/*
 * Runs the whole evaluation and checks its results together: links, chains, production and routes
 * feed the five totals. One test follows a real level's solved board through each of these stages,
 * and another compares the totals alone on small boards. The last one checks that type names
 * convert to types and back without loose matching.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "board_fixture.h"
#include "rules/evaluate.h"

namespace tl::rules {
namespace {

using enum IslandType;
using test::SmallBoard;

TEST(EvaluateTest, LevelOneMeetsItsCropsRequirement) {
  const BoardSnapshot board = test::LevelOneWithItsPath();
  // Has to stop the test on a mismatch, since the indices up to 6 used below would run past the
  // end.
  ASSERT_EQ(board.islands.size(), 7u);
  // Islands in board order: 28 river, 36 city, 37 path, 38 crops, 39, 40 mountain, 49 river.
  const Evaluation result = Evaluate(board);
  // Slots run village, crops, lodge, fisher, mine, so the 3 is the crops' own production.
  EXPECT_EQ(result.totals, (std::array<int32_t, 5>{0, 3, 0, 0, 0}));
  // The three islands flagged as fed below stand on cells 28, 39 and 49, which all border the
  // crops on cell 38, in line with a production of 3.
  EXPECT_EQ(result.production[3], 3);
  EXPECT_TRUE(result.routes[3].isProducing);
  EXPECT_EQ(result.routes[3].currentCityPath, (std::vector<int32_t>{2, 1}));
  for (size_t river : {0u, 4u, 6u}) EXPECT_TRUE(result.chains[river].isMountainConnected);
  EXPECT_TRUE(result.chains[2].isWorkShopConnected);
  EXPECT_TRUE(result.chains[2].isVillageConnected);
}

TEST(EvaluateTest, TotalsCountVillagesAlwaysAndWorkshopsOnlyWhileProducing) {
  struct Case {
    const char* name;
    BoardSnapshot board;
    std::array<int32_t, 5> totals;
  };
  // In the second row the mine at (1, 0) touches the mountains at (2, 0) and (1, 1) and adds 2,
  // while the crops at (0, 1) touch one fed river and add 1. In the first and third rows the
  // workshop is fed but has no road to a city, so it adds nothing.
  const Case cases[] = {
      {"a village by a workshop without a road, and that workshop",
       SmallBoard({{Village, 0, 0}, {Crops, 0, 1}, {River, 0, 2}, {Mountain, 0, 3}}),
       {1, 0, 0, 0, 0}},
      {"each workshop type on the road to the city",
       SmallBoard({{City, 0, 0},
                   {Crops, 0, 1},
                   {River, 0, 2},
                   {Mountain, 0, 3},
                   {Mine, 1, 0},
                   {Mountain, 2, 0},
                   {Mountain, 1, 1},
                   {Lodge, 1, -1},
                   {Forest, 2, -2},
                   {River, 3, -2},
                   {Mountain, 4, -2},
                   {Fisher, -1, 0},
                   {River, -2, 0},
                   {River, -1, -1},
                   {River, -2, -1},
                   {Mountain, -3, 0}}),
       {0, 1, 1, 1, 2}},
      {"a village by the city counts, a road-less mine does not",
       SmallBoard({{City, 0, 0}, {Village, 0, 1}, {Mine, 3, 0}, {Mountain, 3, 1}}),
       {1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(c.board).totals, c.totals);
  }
}

TEST(EvaluateTest, TypeTextsConvertExactly) {
  // Stops at City, so a type declared after it would not be covered.
  for (int t = 0; t <= static_cast<int>(City); ++t) {
    const auto type = static_cast<IslandType>(t);
    EXPECT_EQ(IslandTypeFromName(IslandTypeName(type)), type);
  }
  EXPECT_EQ(IslandTypeName(Lodge), "lodge");
  // Matching is exact: a capital letter or a trailing space gives None instead of the near match.
  EXPECT_EQ(IslandTypeFromName("Path"), None);
  EXPECT_EQ(IslandTypeFromName("city "), None);
  EXPECT_EQ(IslandTypeName(None), "");
}

}  // namespace
}  // namespace tl::rules
