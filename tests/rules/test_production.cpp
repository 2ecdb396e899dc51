/*
 * Checks how much a single island produces on small hand-built boards. The island under test is
 * listed first, and its neighbours are placed by side or by second-ring slot. ProductionOf then
 * runs linking, chain finding and counting in that order, because each stage takes the results of
 * the ones before it. A last test changes a built board directly to reach a state that the table
 * does not hold.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "rules/chains.h"
#include "rules/production.h"

namespace tl::rules {
namespace {

using enum IslandType;
using test::SmallBoard;
using test::Stand;

// The island argument is an index into board.islands. Links and chains are rebuilt on each call,
// so a board may be edited between two calls.
int32_t ProductionOf(const BoardSnapshot& board, size_t island) {
  const std::vector<IslandLinks> links = LinkNeighbours(board);
  const std::vector<IslandChains> chains = FindChains(board, links);
  return CountProduction(board, links, chains, island);
}

struct Case {
  const char* name;
  BoardSnapshot board;
  int32_t production;  // of island 0
};

// The six cells around (0, 0) by side, and the six second-ring cells between them.
constexpr test::Placement Around(IslandType type, int side) {
  // The side must be 0 to 5. Opposite sides are three apart and negate each other: side 1 is (1,
  // 0) and side 4 is (-1, 0).
  constexpr int32_t kQ[] = {0, 1, 1, 0, -1, -1};
  constexpr int32_t kR[] = {1, 0, -1, -1, 0, 1};
  return {type, kQ[side], kR[side]};
}
constexpr test::Placement Between(IslandType type, int slot) {
  // Slot n is the sum of sides n and n + 1, wrapping after 5. Slot 0 is (0, 1) + (1, 0) = (1, 1),
  // the outer cell that touches both sides 0 and 1.
  constexpr int32_t kQ[] = {1, 2, 1, -1, -2, -1};
  constexpr int32_t kR[] = {1, -1, -2, -1, 1, 2};
  return {type, kQ[slot], kR[slot]};
}

// A mountain at (0, 2) touches the river on side 0 at (0, 1) and feeds it. In a full ring the
// rivers pass this on, so all six count. With rivers on sides 0 and 3 only, the second touches no
// other river and the result is 1.
TEST(ProductionTest, EachTypeCountsTheSidesThatFeedIt) {
  // Island 0 stands at (0, 0) except in the case of the village between two others, where it is at
  // (0, 1) and counts both the city and the village that is joined through it. A lake for a fisher
  // takes rivers on two adjacent sides plus the cell between them, and must be fed; a full double
  // ring gives one lake for each pair of sides, so six.
  const Case cases[] = {
      {"crops with six fed rivers",
       SmallBoard({{Crops, 0, 0},
                   Around(River, 0),
                   Around(River, 1),
                   Around(River, 2),
                   Around(River, 3),
                   Around(River, 4),
                   Around(River, 5),
                   {Mountain, 0, 2}}),
       6},
      {"crops with six unfed rivers",
       SmallBoard({{Crops, 0, 0},
                   Around(River, 0),
                   Around(River, 1),
                   Around(River, 2),
                   Around(River, 3),
                   Around(River, 4),
                   Around(River, 5)}),
       0},
      {"crops count only the fed one of two rivers",
       SmallBoard({{Crops, 0, 0}, Around(River, 0), {Mountain, 0, 2}, Around(River, 3)}), 1},
      {"crops next to a mountain", SmallBoard({{Crops, 0, 0}, Around(Mountain, 0)}), 0},
      {"a mine counts every mountain",
       SmallBoard({{Mine, 0, 0}, Around(Mountain, 0), Around(Mountain, 2), Around(Mountain, 5)}),
       3},
      {"a village next to a workshop without a road",
       SmallBoard({{Village, 0, 0}, Around(Crops, 1)}), 1},
      {"a village next to a path that leads nowhere",
       SmallBoard({{Village, 0, 0}, Around(Path, 0)}), 0},
      {"a village next to a path to the city",
       SmallBoard({{Village, 0, 0}, Around(Path, 0), {City, 0, 2}}), 1},
      {"a village next to the city", SmallBoard({{Village, 0, 0}, Around(City, 4)}), 1},
      {"a village next to a village that is not joined",
       SmallBoard({{Village, 0, 0}, Around(Village, 0)}), 0},
      {"a village next to a joined village, its own flag aside",
       SmallBoard({{Village, 0, 0}, Around(Village, 0), {City, 0, 2}}), 1},
      {"a village between a joined village and the city",
       SmallBoard({{Village, 0, 1}, {Village, 0, 0}, {City, 0, 2}}), 2},
      {"a lodge next to a forest that no fed river reaches",
       SmallBoard({{Lodge, 0, 0}, Around(Forest, 0), {River, 0, 2}}), 0},
      {"a lodge next to a forest fed through another forest",
       SmallBoard(
           {{Lodge, 0, 0}, Around(Forest, 0), {Forest, 0, 2}, {River, 0, 3}, {Mountain, 0, 4}}),
       1},
      {"a fisher with one lake",
       SmallBoard({{Fisher, 0, 0},
                   Around(River, 0),
                   Around(River, 1),
                   Between(River, 0),
                   {Mountain, 0, 2}}),
       1},
      {"a fisher whose lake misses the cell between",
       SmallBoard({{Fisher, 0, 0}, Around(River, 0), Around(River, 1), {Mountain, 0, 2}}), 0},
      {"a fisher with an unfed lake",
       SmallBoard({{Fisher, 0, 0}, Around(River, 0), Around(River, 1), Between(River, 0)}), 0},
      {"a fisher ringed by six lakes",
       SmallBoard({{Fisher, 0, 0},
                   Around(River, 0),
                   Around(River, 1),
                   Around(River, 2),
                   Around(River, 3),
                   Around(River, 4),
                   Around(River, 5),
                   Between(River, 0),
                   Between(River, 1),
                   Between(River, 2),
                   Between(River, 3),
                   Between(River, 4),
                   Between(River, 5),
                   {Mountain, 0, 2}}),
       6},
      {"a fisher counts nothing from its sides alone",
       SmallBoard({{Fisher, 0, 0}, Around(River, 0), Around(City, 1), Around(Mountain, 2)}), 0},
      {"a forest never produces", SmallBoard({{Forest, 0, 0}, Around(River, 0), {Mountain, 0, 2}}),
       0},
      {"a held village produces nothing",
       SmallBoard({{Village, 0, 0, Stand::Held}, Around(City, 0), Around(Crops, 1)}), 0},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a failure, so the trace is what tells the cases apart.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProductionOf(c.board, 0), c.production);
  }
}

TEST(ProductionTest, RocksCountAsAnEmptySide) {
  // Rocks flagged as a workshop would feed a village on any other side.
  BoardSnapshot board = SmallBoard({{Village, 0, 0}, Around(Rocks, 0), Around(Mine, 1)});
  // Index 1 is the rocks on side 0 and index 2 the mine on side 1, in the order listed above. The
  // village's count of 1 therefore comes from the mine alone.
  board.islands[1].isWorkshop = true;
  EXPECT_EQ(ProductionOf(board, 0), 1);
  // Only the type changes; the other fields stay as they were built for a mine. The drop from 1 to
  // 0 thus shows that the type decides, whatever the flags say.
  board.islands[2].type = Rocks;
  EXPECT_EQ(ProductionOf(board, 0), 0);
}

}  // namespace
}  // namespace tl::rules
