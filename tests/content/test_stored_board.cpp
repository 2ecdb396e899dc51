#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/hex_grid.h"
#include "board/hex_layout.h"
#include "content/board_content.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// The board's cells, as the containers here count them.
constexpr size_t kCells = rules::kBoardCellCount;

class StoredBoardTest : public testing::Test {
 protected:
  // The board is built anew for each test, so changes such as filling a cell do not carry over to
  // the next one.
  StoredBoardTest() : board_(BuildStoredBoard(scene_)), grid_(*board_.Get<HexGrid>()) {}

  // Valid for positions below kBoardCellCount. The child after the last cell is the helper object,
  // which has no HexTile to dereference.
  HexTile& Cell(size_t position) const { return *board_.ChildAt(position).Get<HexTile>(); }

  // The board positions next to `position`, found the way the rules find them: the axial
  // coordinates differ by one of the six side offsets and the centres lie less than 2 apart.
  std::set<size_t> Neighbours(size_t position) const {
    static constexpr int32_t kSides[6][2] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};
    const HexTile& cell = Cell(position);
    std::set<size_t> found;
    for (size_t other = 0; other < kCells; ++other) {
      const HexTile& next = Cell(other);
      const float distance =
          glm::distance(cell.object().WorldPosition(), next.object().WorldPosition());
      for (const auto& side : kSides)
        if (next.qC - cell.qC == side[0] && next.rC - cell.rC == side[1] && distance < 2.0f)
          found.insert(other);
    }
    return found;
  }

  // Members are initialised in the order they are declared: the board is built into the scene, and
  // the grid is read from the board. Reordering them would use a reference before it is set.
  Scene scene_;
  Object& board_;
  HexGrid& grid_;
};

TEST_F(StoredBoardTest, ExactlyOneBoardRecordStandsInTheScene) {
  EXPECT_EQ(scene_.root().GetInChildren<HexGrid>(true).size(), 1u);
  EXPECT_EQ(scene_.FindSingle<HexGrid>(), &grid_);
  // Running a frame gives the start handlers a chance to act, and they must not add a second board
  // record.
  scene_.Frame(0.02f);
  EXPECT_EQ(scene_.root().GetInChildren<HexGrid>(true).size(), 1u);
}

TEST_F(StoredBoardTest, BoardRecordIsConfigured) {
  EXPECT_EQ(grid_.hexOrientation, HexOrientation::Flat);
  EXPECT_EQ(grid_.hexRadius, 1.0f);
  EXPECT_FALSE(grid_.lineMaterial.name.empty());
  EXPECT_FALSE(grid_.hexMaterial.name.empty());
  ASSERT_TRUE(grid_.riverObjects);
  ASSERT_TRUE(grid_.pathsObjects);
  ASSERT_TRUE(grid_.helpers);
  ASSERT_TRUE(grid_.crossObject);
  EXPECT_NE(grid_.riverObjects.get(), grid_.pathsObjects.get());
  // The cells already stand as children, yet the grid's own lists start empty. Code that needs the
  // stored cells cannot take them from these lists at this point.
  EXPECT_TRUE(grid_.islands.empty());
  EXPECT_TRUE(grid_.hexTiles.empty());
  EXPECT_TRUE(grid_.Tiles().empty());
}

TEST_F(StoredBoardTest, FirstChildrenAreTheSeventyThreeCellsInBoardOrder) {
  struct Column {
    int32_t q, firstR, lastR;
    size_t firstChild;
  };
  const Column columns[] = {{-3, -3, 6, 0}, {-2, -4, 6, 10}, {-1, -4, 5, 21}, {0, -5, 5, 31},
                            {1, -5, 4, 42}, {2, -6, 4, 52},  {3, -6, 3, 63}};
  ASSERT_GE(board_.ChildCount(), kCells);
  size_t child = 0;
  for (const Column& column : columns) {
    ASSERT_EQ(child, column.firstChild);
    for (int32_t r = column.firstR; r <= column.lastR; ++r, ++child) {
      SCOPED_TRACE(child);
      const HexTile* tile = board_.ChildAt(child).Get<HexTile>();
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->qC, column.q);
      EXPECT_EQ(tile->rC, r);
      EXPECT_EQ(tile->index, CubeIndex(column.q, r, -column.q - r));
      EXPECT_EQ(tile->object().name(), std::to_string(column.q) + "," + std::to_string(r));
      EXPECT_EQ(tile->production, 0);
      EXPECT_TRUE(tile->island.weak().expired());
      const glm::vec3 expected = CellCentre(column.q, r, 1.0f, HexOrientation::Flat);
      const glm::vec3 position = tile->object().WorldPosition();
      EXPECT_NEAR(position.x, expected.x, 1e-5f);
      EXPECT_EQ(position.y, 0.0f);
      EXPECT_NEAR(position.z, expected.z, 1e-5f);
    }
  }
  EXPECT_EQ(child, kCells);
}

TEST_F(StoredBoardTest, CentreAndMirrorImages) {
  EXPECT_EQ(Cell(36).qC, 0);
  EXPECT_EQ(Cell(36).rC, 0);
  for (size_t i = 0; i < kCells; ++i) {
    EXPECT_EQ(Cell(72 - i).qC, -Cell(i).qC) << i;
    EXPECT_EQ(Cell(72 - i).rC, -Cell(i).rC) << i;
  }
}

TEST_F(StoredBoardTest, NeighboursByAxialAdjacency) {
  struct Case {
    size_t position;
    std::set<size_t> neighbours;
  };
  // Two inner cells have six neighbours, and two corner cells have three. For child 36, the
  // neighbours 35 and 37 are in its own column, 25 and 26 in the one before, and 46 and 47 in the
  // one after.
  const Case cases[] = {
      {36, {25, 26, 35, 37, 46, 47}},
      {38, {27, 28, 37, 39, 48, 49}},
      {0, {1, 10, 11}},
      {72, {61, 62, 71}},
  };
  for (const Case& c : cases) EXPECT_EQ(Neighbours(c.position), c.neighbours) << c.position;
}

TEST_F(StoredBoardTest, AxialNeighboursAreExactlyTheCellsRootThreeApart) {
  for (size_t i = 0; i < kCells; ++i) {
    const std::set<size_t> neighbours = Neighbours(i);
    for (size_t j = 0; j < kCells; ++j) {
      const float distance =
          glm::distance(Cell(i).object().WorldPosition(), Cell(j).object().WorldPosition());
      const bool near = std::abs(distance - 1.7320508f) < 1e-4f;
      EXPECT_EQ(neighbours.count(j) == 1, near) << i << " " << j;
      if (i != j) {
        EXPECT_GT(distance, 1.7f) << i << " " << j;
      }
    }
  }
}

TEST_F(StoredBoardTest, EveryCellHasColliderOutlineAndPictures) {
  for (size_t i = 0; i < kCells; ++i) {
    SCOPED_TRACE(i);
    HexTile& tile = Cell(i);
    const glm::vec3 centre = tile.object().WorldPosition();
    const auto* collider = tile.object().Get<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->shape, Collider::Shape::Mesh);
    ASSERT_TRUE(collider->mesh);
    EXPECT_EQ(collider->mesh->name, "Hexagonal Plane");
    EXPECT_EQ(collider->mesh, Cell(0).object().Get<Collider>()->mesh);
    const Bounds bounds = collider->WorldBounds();
    EXPECT_NEAR(bounds.min.x, centre.x - 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.x, centre.x + 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.min.z, centre.z - 0.8660254f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, centre.z + 0.8660254f, 1e-4f);

    const auto* line = tile.object().Get<LineDisplay>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 7u);
    EXPECT_NEAR(line->points[0].x, centre.x + 1.0f, 1e-5f);
    EXPECT_NEAR(line->points[0].z, centre.z, 1e-5f);
    EXPECT_EQ(line->material, grid_.lineMaterial);

    EXPECT_EQ(tile.outlineSprite.name, "cell_outline");
    EXPECT_EQ(tile.filledSprite.name, "cell_filled");
    SpriteDisplay* display = tile.FindSpriteDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->sprite.name, "cell_outline");
    tile.SetFilled();
    EXPECT_EQ(display->sprite.name, "cell_filled");
  }
}

TEST_F(StoredBoardTest, TemplateStandsOutsideTheBoardAndSurvivesFrames) {
  ASSERT_TRUE(grid_.tileObject);
  Object& tile = *grid_.tileObject;
  EXPECT_FALSE(tile.IsDescendantOf(board_));
  EXPECT_NE(tile.Get<HexTile>(), nullptr);
  EXPECT_TRUE(tile.shownSelf());
  EXPECT_FALSE(tile.Shown());
  EXPECT_FALSE(grid_.crossObject->IsDescendantOf(board_));
  EXPECT_FALSE(grid_.crossObject->Shown());
  EXPECT_FALSE(grid_.riverObjects->Shown());
  EXPECT_FALSE(grid_.pathsObjects->Shown());

  // Nothing else than the four configured templates and libraries is left beside it.
  EXPECT_EQ(tile.parent()->ChildCount(), 4u);
  for (int frame = 0; frame < 3; ++frame) scene_.Frame(0.02f);
  EXPECT_TRUE(grid_.tileObject);
  EXPECT_EQ(board_.ChildCount(), kCells + 1);
}

TEST_F(StoredBoardTest, OnlyTheCellsCarryTileRecordsUnderTheBoard) {
  const auto tiles = board_.GetInChildren<HexTile>(true);
  ASSERT_EQ(tiles.size(), kCells);
  for (size_t i = 0; i < kCells; ++i) EXPECT_EQ(tiles[i], &Cell(i));
  ASSERT_EQ(board_.ChildCount(), kCells + 1);
  EXPECT_EQ(&board_.ChildAt(kCells), grid_.helpers.get());
  EXPECT_EQ(grid_.helpers->ChildCount(), 0u);
}

TEST_F(StoredBoardTest, DescriptionListsTheCellsInChildOrder) {
  const auto cells = DescribeCells(grid_);
  ASSERT_EQ(cells.size(), kCells);
  for (size_t i = 0; i < kCells; ++i) {
    const HexTile& tile = Cell(i);
    EXPECT_EQ(cells[i].boardPosition, i);
    EXPECT_EQ(cells[i].name, tile.object().name());
    EXPECT_EQ(cells[i].index, tile.index);
    EXPECT_EQ(cells[i].qC, tile.qC);
    EXPECT_EQ(cells[i].rC, tile.rC);
    EXPECT_EQ(cells[i].position, tile.object().WorldPosition());
  }
  EXPECT_EQ(cells[36].name, "0,0");
  EXPECT_EQ(DescribeCells(grid_, 5).size(), 5u);
}

TEST(MakeBoardTest, ConfiguredBoardBuildsFromItsTemplate) {
  Scene scene;
  HexGrid& grid = MakeBoard(scene);
  // The new board has no cells of its own yet. They appear once the shape and width are set and
  // GenerateGrid runs.
  EXPECT_TRUE(grid.object().GetInChildren<HexTile>(true).empty());
  grid.mapShape = MapShape::Hexagon;
  grid.mapWidth = 1;
  grid.GenerateGrid();
  const auto cells = DescribeCells(grid);
  // A hexagon of width 1 is the centre and its six neighbours. Its first column is -1 with rows 0
  // and 1, hence the first name "-1,0".
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells.front().name, "-1,0");
  // Unlike the stored board, whose Tiles() starts empty, a generated grid lists its cells straight
  // away.
  EXPECT_EQ(grid.Tiles().size(), 7u);
}

}  // namespace
}  // namespace tl
