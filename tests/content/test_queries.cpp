#include <gtest/gtest.h>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "tests/board/board_fixture.h"

namespace tl {
namespace {

// The board's cells, as the containers here count them.
constexpr size_t kCells = rules::kBoardCellCount;

// A hexagon board of radius 2 (19 cells).
class QueriesTest : public BoardFixture {
 protected:
  QueriesTest() { Build(MapShape::Hexagon, 2, 2); }

  // Every pointer is dereferenced, so the list must hold no null entries.
  static std::vector<CubeIndex> Indices(const std::vector<HexTile*>& tiles) {
    std::vector<CubeIndex> indices;
    for (const HexTile* tile : tiles) indices.push_back(tile->index);
    return indices;
  }
};

TEST_F(QueriesTest, TilesIsTheDictionaryItself) {
  // Bound by reference on purpose: a copy would still hold 19 entries after ClearGrid.
  const HexGrid::TileMap& tiles = grid_->Tiles();
  EXPECT_EQ(tiles.size(), 19u);
  grid_->ClearGrid();
  EXPECT_TRUE(tiles.empty());
}

TEST_F(QueriesTest, TileAtFindsByTileKeyInEveryForm) {
  HexTile* cell = grid_->TileAt(CubeIndex(1, 0, -1));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->index, CubeIndex(1, 0, -1));
  EXPECT_EQ(grid_->TileAt(1, 0, -1), cell);
  // The two-value form takes cube x and z.
  EXPECT_EQ(grid_->TileAt(1, -1), cell);
  EXPECT_EQ(grid_->TileAt(5, -5, 0), nullptr);
  // A key that does not add up to 0 is simply absent.
  EXPECT_EQ(grid_->TileAt(1, 0, 0), nullptr);
}

TEST_F(QueriesTest, TileAtReadsEmptyForACellRemovedByHand) {
  HexTile* cell = grid_->TileAt(0, 0, 0);
  ASSERT_NE(cell, nullptr);
  // `cell` must not be used after this. The neighbour list of (1, -1, 0) then skips its fourth
  // direction, (0, 0, 0), and keeps the other five in order.
  scene_.RemoveNow(cell->object());
  EXPECT_EQ(grid_->TileAt(0, 0, 0), nullptr);
  EXPECT_EQ(Indices(grid_->Neighbours(1, -1, 0)),
            (std::vector<CubeIndex>{{2, -2, 0}, {2, -1, -1}, {1, 0, -1}, {0, -1, 1}, {1, -2, 1}}));
}

TEST_F(QueriesTest, NeighboursFollowTheDirectionOrder) {
  struct Case {
    CubeIndex cell;
    std::vector<CubeIndex> neighbours;
  };
  // An inner cell has six neighbours, a corner three and a cell midway along an edge four.
  // Directions that leave the board are skipped without a gap: from (-2, 1, 1) the fourth and
  // fifth would need x = -3.
  const Case cases[] = {
      {CubeIndex(0, 0, 0),
       {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}}},
      {CubeIndex(2, -2, 0), {{2, -1, -1}, {1, -1, 0}, {1, -2, 1}}},
      {CubeIndex(-2, 1, 1), {{-1, 0, 1}, {-1, 1, 0}, {-2, 2, 0}, {-2, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.ToString());
    const CubeIndex& i = c.cell;
    EXPECT_EQ(Indices(grid_->Neighbours(grid_->TileAt(i))), c.neighbours);
    EXPECT_EQ(Indices(grid_->Neighbours(i)), c.neighbours);
    EXPECT_EQ(Indices(grid_->Neighbours(i.x, i.y, i.z)), c.neighbours);
    EXPECT_EQ(Indices(grid_->Neighbours(i.x, i.z)), c.neighbours);
  }
}

TEST_F(QueriesTest, NeighboursOfNothingAreEmpty) {
  EXPECT_TRUE(grid_->Neighbours(static_cast<const HexTile*>(nullptr)).empty());
  EXPECT_TRUE(grid_->Neighbours(5, -5, 0).empty());
  // (3, -2, -1) touches board cells, but no cell stands there.
  EXPECT_TRUE(grid_->Neighbours(CubeIndex(3, -2, -1)).empty());
  // x = 3 and z = -1 give y = -2, the same absent cell as above.
  EXPECT_TRUE(grid_->Neighbours(3, -1).empty());
}

TEST_F(QueriesTest, TilesInRangeOrderAndSizes) {
  // Ascending x, then ascending y, unlike the direction order of Neighbours.
  const std::vector<CubeIndex> rangeOne = {{-1, 0, 1}, {-1, 1, 0}, {0, -1, 1}, {0, 0, 0},
                                           {0, 1, -1}, {1, -1, 0}, {1, 0, -1}};
  const HexTile* centre = grid_->TileAt(0, 0, 0);
  EXPECT_EQ(Indices(grid_->TilesInRange(centre, 1)), rangeOne);
  EXPECT_EQ(Indices(grid_->TilesInRange(CubeIndex(0, 0, 0), 1)), rangeOne);
  EXPECT_EQ(Indices(grid_->TilesInRange(0, 0, 0, 1)), rangeOne);
  // Here the arguments are x, z and range, so the last 1 is the range and not a coordinate.
  EXPECT_EQ(Indices(grid_->TilesInRange(0, 0, 1)), rangeOne);

  EXPECT_EQ(grid_->TilesInRange(centre, 2).size(), 19u);
  EXPECT_EQ(grid_->TilesInRange(centre, 7).size(), 19u);
  EXPECT_EQ(Indices(grid_->TilesInRange(centre, 0)), std::vector<CubeIndex>{CubeIndex()});
  EXPECT_TRUE(grid_->TilesInRange(centre, -1).empty());
  // On the rim the range is cut by the board's edge.
  EXPECT_EQ(Indices(grid_->TilesInRange(2, -2, 0, 1)),
            (std::vector<CubeIndex>{{1, -2, 1}, {1, -1, 0}, {2, -2, 0}, {2, -1, -1}}));
}

TEST_F(QueriesTest, TilesInRangeOfNothingIsEmpty) {
  EXPECT_TRUE(grid_->TilesInRange(static_cast<const HexTile*>(nullptr), 3).empty());
  // (2, -2, 0) is only three steps away, yet the result is empty because no cell stands at the
  // centre itself.
  EXPECT_TRUE(grid_->TilesInRange(5, -5, 0, 4).empty());
  EXPECT_TRUE(grid_->TilesInRange(3, -1, 2).empty());
}

TEST_F(QueriesTest, DistanceCountsTwicePerStep) {
  // Sum of the absolute differences: 2 + 1 + 1 = 4 for two steps. TilesInRange counts single steps
  // instead, so its range 1 takes in cells at distance 2.
  EXPECT_EQ(HexGrid::Distance(CubeIndex(0, 0, 0), CubeIndex(2, -1, -1)), 4);
  EXPECT_EQ(HexGrid::Distance(CubeIndex(1, -1, 0), CubeIndex(-1, 1, 0)), 4);
  EXPECT_EQ(HexGrid::Distance(CubeIndex(1, -1, 0), CubeIndex(1, -1, 0)), 0);
  EXPECT_EQ(HexGrid::Distance(CubeIndex(0, 0, 0), CubeIndex(1, 0, -1)), 2);
  EXPECT_EQ(grid_->Distance(*grid_->TileAt(2, -2, 0), *grid_->TileAt(-2, 2, 0)), 8);
}

TEST_F(QueriesTest, QueriesSeeOnlyTheLastBuild) {
  grid_->tileObject = Ref<Object>(&MakeTemplate());
  Build(MapShape::Triangle, 1, 1);
  EXPECT_EQ(grid_->Tiles().size(), 3u);
  // This cell belonged to the hexagon, so finding it would mean entries survived the rebuild.
  EXPECT_EQ(grid_->TileAt(-1, 0, 1), nullptr);
  EXPECT_EQ(Indices(grid_->Neighbours(0, 0, 0)), (std::vector<CubeIndex>{{1, 0, -1}, {0, 1, -1}}));
}

TEST(StoredBoardQueriesTest, ALoadedBoardFindsNothing) {
  Scene scene;
  const HexGrid& grid = *BuildStoredBoard(scene).Get<HexGrid>();
  ASSERT_GE(grid.object().ChildCount(), kCells);
  EXPECT_TRUE(grid.Tiles().empty());
  EXPECT_EQ(grid.TileAt(0, 0, 0), nullptr);
  EXPECT_EQ(grid.TileAt(1, -1), nullptr);
  EXPECT_TRUE(grid.Neighbours(0, 0, 0).empty());
  EXPECT_TRUE(grid.Neighbours(grid.object().ChildAt(36).Get<HexTile>()).empty());
  EXPECT_TRUE(grid.TilesInRange(0, 0, 0, 3).empty());
  EXPECT_TRUE(grid.TilesInRange(grid.object().ChildAt(36).Get<HexTile>(), 3).empty());
}

}  // namespace
}  // namespace tl
