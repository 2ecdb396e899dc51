#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "rules/links.h"

namespace tl::rules {
namespace {

using enum IslandType;
using test::CellCentre;
using test::SmallBoard;

// First stands for neighbourIslands, Straight for neighbourIslands2 and Between for
// neighbourIslands2_2; None means the island is in none of them.
enum class Ring { None, First, Straight, Between };

// Which array and slot of `links` hold `island`; fails when more than one does.
std::pair<Ring, int> WhereIs(const IslandLinks& links, int32_t island) {
  // Collects every hit instead of returning the first, so that an island entered twice is noticed.
  std::vector<std::pair<Ring, int>> found;
  for (int k = 0; k < 6; ++k) {
    if (links.neighbourIslands[k] == island) found.emplace_back(Ring::First, k);
    if (links.neighbourIslands2[k] == island) found.emplace_back(Ring::Straight, k);
    if (links.neighbourIslands2_2[k] == island) found.emplace_back(Ring::Between, k);
  }
  EXPECT_LE(found.size(), 1u);
  return found.empty() ? std::make_pair(Ring::None, -1) : found.front();
}

// Tells whether `island` is in any of the three arrays, without WhereIs's expectation that it
// appears at most once.
bool Holds(const IslandLinks& links, int32_t island) {
  for (int k = 0; k < 6; ++k) {
    if (links.neighbourIslands[k] == island || links.neighbourIslands2[k] == island ||
        links.neighbourIslands2_2[k] == island) {
      return true;
    }
  }
  return false;
}

TEST(LinksTest, EachOffsetLandsInItsOwnSlot) {
  struct Case {
    int32_t dq;
    int32_t dr;
    Ring ring;
    int slot;
  };
  // The second-ring slots follow from the first ring. Straight slot k is side k doubled: (1, -1)
  // on side 2 gives (2, -2). Between slot k is side k plus side k + 1: (0, 1) and (1, 0) give (1,
  // 1) in slot 0, and slot 5 wraps round to (-1, 1) + (0, 1) = (-1, 2).
  const Case cases[] = {
      {0, 1, Ring::First, 0},     {1, 0, Ring::First, 1},     {1, -1, Ring::First, 2},
      {0, -1, Ring::First, 3},    {-1, 0, Ring::First, 4},    {-1, 1, Ring::First, 5},
      {0, 2, Ring::Straight, 0},  {2, 0, Ring::Straight, 1},  {2, -2, Ring::Straight, 2},
      {0, -2, Ring::Straight, 3}, {-2, 0, Ring::Straight, 4}, {-2, 2, Ring::Straight, 5},
      {1, 1, Ring::Between, 0},   {2, -1, Ring::Between, 1},  {1, -2, Ring::Between, 2},
      {-1, -1, Ring::Between, 3}, {-2, 1, Ring::Between, 4},  {-1, 2, Ring::Between, 5},
      {3, 0, Ring::None, -1},     {0, 3, Ring::None, -1},     {2, 1, Ring::None, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.dq << "," << c.dr);
    // A "rocks" neighbour is linked like any other island.
    const std::vector<IslandLinks> links =
        LinkNeighbours(SmallBoard({{Village, 0, 0}, {Rocks, c.dq, c.dr}}));
    EXPECT_EQ(WhereIs(links[0], 1), std::make_pair(c.ring, c.slot));
    // The link is mutual: seen from the other island, the opposite side holds the first one.
    if (c.ring != Ring::None) {
      // Opposite sides are three slots apart: an island at (-1, 0) is in slot 4, and from there
      // the first one is in slot (4 + 3) % 6 = 1.
      EXPECT_EQ(WhereIs(links[1], 0), std::make_pair(c.ring, (c.slot + 3) % 6));
    }
  }
}

TEST(LinksTest, DistanceLimitsAreStrictAndCoordinatesMustMatchToo) {
  struct Case {
    const char* name;
    int32_t dq;
    int32_t dr;
    PlanePosition position;
    Ring ring;
  };
  // The first ring needs a distance below 2, the second one between 2 and 4 with both ends
  // excluded, so an island at exactly 2 is in neither. The last two rows fail on one condition
  // each: the distance of a neighbour with second-ring coordinates, and the reverse.
  const Case cases[] = {
      {"adjacent at exactly 2", 1, 0, {2.0f, 0.0f}, Ring::None},
      {"adjacent just inside 2", 1, 0, {1.9999f, 0.0f}, Ring::First},
      {"second ring at exactly 2", 2, 0, {2.0f, 0.0f}, Ring::None},
      {"second ring just past 2", 2, 0, {2.0001f, 0.0f}, Ring::Straight},
      {"second ring just inside 4", 2, 0, {0.0f, 3.9999f}, Ring::Straight},
      {"second ring at exactly 4", 2, 0, {0.0f, 4.0f}, Ring::None},
      {"between cell at 3", 1, 1, {3.0f, 0.0f}, Ring::Between},
      {"adjacent cell with second-ring coordinates", 2, 0, CellCentre(1, 0), Ring::None},
      {"far cell with adjacent coordinates", 0, 1, {20.0f, 0.0f}, Ring::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSnapshot board = SmallBoard({{Path, 0, 0}, {Path, c.dq, c.dr}});
    // Moves the island on the plane while its cell coordinates stay, so that the two conditions
    // can disagree.
    board.islands[1].position = c.position;
    const std::vector<IslandLinks> links = LinkNeighbours(board);
    EXPECT_EQ(WhereIs(links[0], 1).first, c.ring);
  }
}

TEST(LinksTest, TilesNeedBothTheDistanceAndTheCoordinates) {
  struct Case {
    const char* name;
    PlanePosition position;
    int32_t tileIndexInSlot1;
  };
  const Case cases[] = {
      {"at the cell centre", CellCentre(1, 0), 0},
      {"at exactly 2", {2.0f, 0.0f}, kEmptySlot},
      {"just inside 2", {1.9999f, 0.0f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSnapshot board;
    // The tile under test comes first and so has index 0, a valid entry that must not be mistaken
    // for an empty slot.
    board.tiles = {{c.position, 1, 0}, {CellCentre(0, 0), 0, 0}, {CellCentre(2, 0), 2, 0}};
    board.islands = {PlacedIsland(Path, CellCentre(0, 0), 0, 0)};
    const IslandLinks links = LinkNeighbours(board)[0];
    // Starting from empty sides makes the comparison cover the five other slots as well.
    SideSlots expected = kEmptySides;
    expected[1] = c.tileIndexInSlot1;
    // The island's own tile and a tile two steps out take no slot.
    EXPECT_EQ(links.neighbourHexes, expected);
  }
}

TEST(LinksTest, TheLaterOfTwoQualifyingEntriesKeepsTheSlot) {
  // Three islands claim side 1; the third is out of reach, so the second one stays.
  BoardSnapshot board =
      SmallBoard({{Path, 0, 0}, {Path, 1, 0}, {River, 1, 0}, {Forest, 1, 0}, {Mine, 2, 0}});
  // Keeps its cell (1, 0) but fails the distance, so being last in the list does not help it: a
  // candidate that does not qualify must not clear or replace an earlier one.
  board.islands[3].position = {30.0f, 0.0f};
  board.tiles.push_back(test::TileAt(1, 0));
  const std::vector<IslandLinks> links = LinkNeighbours(board);
  EXPECT_EQ(links[0].neighbourIslands[1], 2);
  // The mine at (2, 0) sees the same cell from the other side, in slot 4, and has to settle on the
  // same island.
  EXPECT_EQ(links[4].neighbourIslands[4], 2);
  // The same rule for tiles: the one just pushed, last in the list, holds the slot.
  EXPECT_EQ(links[0].neighbourHexes[1], static_cast<int32_t>(board.tiles.size()) - 1);
}

TEST(LinksTest, AnIslandWithoutATileIsLinkedToNothing) {
  // A held island and one that lost its tile, amid a full ring of neighbours.
  for (const test::Stand stand : {test::Stand::Held, test::Stand::Placed}) {
    BoardSnapshot board = SmallBoard({{Path, 0, 1},
                                      {Path, 1, 0},
                                      {Village, 0, 0, stand},
                                      {Path, 1, -1},
                                      {Path, 0, -1},
                                      {Path, -1, 0},
                                      {Path, -1, 1},
                                      {Path, 0, 2}});
    // Set for both stands, so the second round shows that the missing tile is enough without the
    // island being held.
    board.islands[2].hasTile = false;
    const std::vector<IslandLinks> links = LinkNeighbours(board);
    EXPECT_EQ(links[2].neighbourIslands, kEmptySides);
    EXPECT_EQ(links[2].neighbourIslands2, kEmptySides);
    EXPECT_EQ(links[2].neighbourIslands2_2, kEmptySides);
    // The tiles around it are not linked either, although its cell and position are unchanged.
    EXPECT_EQ(links[2].neighbourHexes, kEmptySides);
    for (size_t i = 0; i < links.size(); ++i) EXPECT_FALSE(Holds(links[i], 2)) << i;
    // The others still see each other.
    EXPECT_EQ(links[0].neighbourIslands2[3], 4);
  }
}

TEST(LinksTest, AHeldIslandOnATileLosesOnlyItsFirstRing) {
  BoardSnapshot board = SmallBoard({{Path, 0, 0}, {Path, 0, 1}, {Path, 0, 2}, {Path, 1, 1}});
  // Sets just the dragging flag; the island keeps its tile, which is what separates this case from
  // the test above.
  board.islands[0].isDragging = true;
  const std::vector<IslandLinks> links = LinkNeighbours(board);
  EXPECT_EQ(links[0].neighbourIslands, kEmptySides);
  // Island 2 at (0, 2) is two steps along side 0 and island 3 at (1, 1) lies between sides 0 and
  // 1, so both second-ring arrays are still filled.
  EXPECT_EQ(links[0].neighbourIslands2[0], 2);
  EXPECT_EQ(links[0].neighbourIslands2_2[0], 3);
  EXPECT_NE(links[0].neighbourHexes[0], kEmptySlot);
  // The loss is one-sided: island 1 still lists the held one, so code that follows links cannot
  // assume that each has its counterpart.
  EXPECT_EQ(links[1].neighbourIslands[3], 0);
}

TEST(LinksTest, StoredBoardCellsSeeTheCellsAroundThemBySide) {
  struct Case {
    size_t cell;
    SideSlots hexes;
    SideSlots straight;
    SideSlots between;
  };
  // Child 0 and 72 are corners: every slot that leaves the board stays empty.
  const Case cases[] = {
      {0, {1, 11, 10, -1, -1, -1}, {2, 22, -1, -1, -1, -1}, {12, 21, -1, -1, -1, -1}},
      {36, {37, 47, 46, 35, 25, 26}, {38, 58, 56, 34, 14, 16}, {48, 57, 45, 24, 15, 27}},
      {38, {39, 49, 48, 37, 27, 28}, {40, 60, 58, 36, 16, 18}, {50, 59, 47, 26, 17, 29}},
      {72, {-1, -1, -1, 71, 61, 62}, {-1, -1, -1, 70, 50, -1}, {-1, -1, -1, 60, 51, -1}},
  };
  BoardSnapshot board;
  board.tiles = test::StoredBoardTiles();
  for (const SnapshotTile& tile : board.tiles) {
    board.islands.push_back(PlacedIsland(Path, tile.position, tile.qC, tile.rC));
  }
  const std::vector<IslandLinks> links = LinkNeighbours(board);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cell);
    EXPECT_EQ(links[c.cell].neighbourHexes, c.hexes);
    // Island i stands on cell i, so the first ring matches the cells.
    EXPECT_EQ(links[c.cell].neighbourIslands, c.hexes);
    EXPECT_EQ(links[c.cell].neighbourIslands2, c.straight);
    EXPECT_EQ(links[c.cell].neighbourIslands2_2, c.between);
  }
}

TEST(LinksTest, DistanceIsTakenInSinglePrecision) {
  // (√3, 1) lies 1.99999997 away in exact arithmetic but exactly 2 in single precision,
  // so an island there is not adjacent.
  const PlanePosition offBoard{std::sqrt(3.0f), 1.0f};
  // In float the square of sqrt(3.0f) rounds to 3, and 3 + 1 = 4 has the root 2.
  EXPECT_EQ(PlaneDistance({0.0f, 0.0f}, offBoard), 2.0f);
  BoardSnapshot board = SmallBoard({{Path, 0, 0}, {Path, 1, 0}});
  board.islands[1].position = offBoard;
  // The cell coordinates (1, 0) fit side 1, so the distance alone keeps the slot empty; computing
  // it in double would let the island in.
  EXPECT_EQ(LinkNeighbours(board)[0].neighbourIslands, kEmptySides);
}

TEST(LinksTest, ExtremeCoordinatesWrapLikeThe32BitIntegersTheyAre) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  BoardSnapshot board;
  board.tiles = {{CellCentre(1, 0), kMin, 0}};
  // From kMax to kMin the difference wraps to 1, so island 1 counts as one step along the first
  // coordinate, on side 1. Backwards it wraps to -1, which is side 4. A plain signed subtraction
  // would overflow here, which C++ leaves undefined.
  board.islands = {PlacedIsland(Path, CellCentre(0, 0), kMax, 0),
                   PlacedIsland(Path, CellCentre(1, 0), kMin, 0),
                   PlacedIsland(Path, CellCentre(0, 1), 7, 1'000'000)};
  const std::vector<IslandLinks> links = LinkNeighbours(board);
  EXPECT_EQ(links[0].neighbourIslands[1], 1);
  EXPECT_EQ(links[1].neighbourIslands[4], 0);
  EXPECT_EQ(links[0].neighbourHexes[1], 0);
  // Island 2 is close enough on the plane, but its coordinates are far off and match no slot.
  EXPECT_FALSE(Holds(links[0], 2));
}

// Islands on their tiles are linked through the rings the tiles learn, which compare squares: they
// link exactly when the single-precision distance is within reach. Positions a few steps of
// precision around both reaches, in several directions, with the rings learnt all at once and
// one by one.
TEST(LinksTest, IslandsOnTilesLinkByTheRoundedDistanceAtEachReach) {
  for (const bool farTiles : {false, true}) {
    for (const float angle : {0.0f, 0.3f, 0.5235988f, 0.7f, 1.0f, 1.3f}) {
      for (const float reach : {2.0f, 4.0f}) {
        const float z = reach * std::sin(angle);
        float x = reach * std::cos(angle);
        for (int step = 0; step < 8; ++step) x = std::nextafter(x, 0.0f);
        for (int step = 0; step < 16; ++step, x = std::nextafter(x, 2.0f * reach)) {
          const PlanePosition at{x, z};
          const float distance = PlaneDistance({0.0f, 0.0f}, at);
          // On an adjacent cell and on one two steps out.
          for (const int32_t dq : {1, 2}) {
            BoardSnapshot board;
            board.tiles = {{{0.0f, 0.0f}, 0, 0}, {at, dq, 0}};
            // Tiles without islands leave the rings to be learnt one by one.
            if (farTiles)
              for (int32_t q = 10; q < 16; ++q) board.tiles.push_back(test::TileAt(q, 0));
            board.islands = {PlacedIsland(Path, {0.0f, 0.0f}, 0, 0), PlacedIsland(Path, at, dq, 0)};
            SCOPED_TRACE(testing::Message()
                         << "at " << x << "," << z << " cell " << dq << " far tiles " << farTiles);
            const IslandLinks links = LinkNeighbours(board)[0];
            if (dq == 1) {
              EXPECT_EQ(links.neighbourIslands[1], distance < 2.0f ? 1 : kEmptySlot);
              EXPECT_EQ(links.neighbourHexes[1], distance < 2.0f ? 1 : kEmptySlot);
            } else {
              EXPECT_EQ(links.neighbourIslands2[1],
                        distance > 2.0f && distance < 4.0f ? 1 : kEmptySlot);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tl::rules
