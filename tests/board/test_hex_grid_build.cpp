#include <gtest/gtest.h>

#include <map>

#include "board/hex_grid.h"
#include "board/hex_layout.h"
#include "board_fixture.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/log.h"

namespace tl {
namespace {

using Coordinates = std::vector<std::pair<int32_t, int32_t>>;

class HexGridBuildTest : public BoardFixture {
 protected:
  // Number of cells per cube x (column), lowest column first.
  std::vector<int> ColumnSizes() const {
    // The map sorts by x, so the sizes run from the lowest column whatever the child order is. A
    // hexagon of radius 2 gives 3, 4, 5, 4, 3.
    std::map<int32_t, int> sizes;
    for (const auto& [x, y] : CellCoordinates()) ++sizes[x];
    std::vector<int> result;
    for (const auto& [x, size] : sizes) result.push_back(size);
    return result;
  }
};

TEST_F(HexGridBuildTest, NewRecordHasItsDefaults) {
  // A second grid is needed because the fixture has already given its own a template.
  Object& other = scene_.Create("Other");
  const HexGrid& fresh = other.Add<HexGrid>();
  EXPECT_EQ(fresh.mapShape, MapShape::Rectangle);
  EXPECT_EQ(fresh.mapWidth, 0);
  EXPECT_EQ(fresh.mapHeight, 0);
  EXPECT_EQ(fresh.hexOrientation, HexOrientation::Flat);
  EXPECT_EQ(fresh.hexRadius, 1.0f);
  EXPECT_TRUE(fresh.addColliders);
  EXPECT_TRUE(fresh.drawOutlines);
  EXPECT_FALSE(fresh.tileObject);
  EXPECT_TRUE(fresh.islands.empty());
  EXPECT_TRUE(fresh.hexTiles.empty());
  EXPECT_TRUE(fresh.Tiles().empty());
  EXPECT_FALSE(fresh.HexMesh());
}

TEST_F(HexGridBuildTest, HexagonOfRadiusZeroIsOneCell) {
  Build(MapShape::Hexagon, 0, 0);
  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->object().name(), "0,0");
  EXPECT_EQ(cells[0]->index, CubeIndex(0, 0, 0));
  EXPECT_EQ(cells[0]->qC, 0);
  EXPECT_EQ(cells[0]->rC, 0);
  // Counting first stops the test here if the key is absent, before at() would throw.
  ASSERT_EQ(grid_->Tiles().count("[0,0,0]"), 1u);
  EXPECT_EQ(grid_->Tiles().at("[0,0,0]").get(), cells[0]);
}

// The radius is the larger of width and height, so 2x0 has radius 2 and 0x3 has radius 3. Column x
// holds 2 * radius + 1 - |x| cells, but columns stop at three either side of the middle. Radius 5
// thus has seven columns, from 11 - 3 = 8 cells up to 11 and back, 65 in all rather than the 91 of
// a full hexagon.
TEST_F(HexGridBuildTest, HexagonCellCountsAndColumns) {
  struct Case {
    int32_t width, height;
    size_t cells;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {2, 0, 19, {3, 4, 5, 4, 3}},
      {0, 3, 37, {4, 5, 6, 7, 6, 5, 4}},
      {5, 5, 65, {8, 9, 10, 11, 10, 9, 8}},
      {6, 2, 79, {10, 11, 12, 13, 12, 11, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Build(MapShape::Hexagon, c.width, c.height);
    EXPECT_EQ(Cells().size(), c.cells);
    EXPECT_EQ(grid_->Tiles().size(), c.cells);
    EXPECT_EQ(ColumnSizes(), c.columns);
    // The build has marked its template for removal at the end of the frame, so the next case gets
    // one of its own.
    grid_->tileObject = Ref<Object>(&MakeTemplate());
  }
}

TEST_F(HexGridBuildTest, HexagonCellsRunByColumnThenRowWithAxialFields) {
  Build(MapShape::Hexagon, 2, 2);
  // With radius 2, y runs from max(-2, -x - 2) to min(2, -x + 2): column -2 covers 0 to 2 and
  // column 1 covers -2 to 1.
  const Coordinates expected = {{-2, 0}, {-2, 1}, {-2, 2}, {-1, -1}, {-1, 0}, {-1, 1}, {-1, 2},
                                {0, -2}, {0, -1}, {0, 0},  {0, 1},   {0, 2},  {1, -2}, {1, -1},
                                {1, 0},  {1, 1},  {2, -2}, {2, -1},  {2, 0}};
  EXPECT_EQ(CellCoordinates(), expected);
  for (const HexTile* tile : Cells()) {
    const std::string key = tile->index.ToString();
    EXPECT_EQ(tile->object().name(), std::to_string(tile->qC) + "," + std::to_string(tile->rC));
    // The axial pair supplies x and y, and z is whatever brings the sum to zero.
    EXPECT_EQ(tile->index, CubeIndex(tile->qC, tile->rC, -tile->qC - tile->rC));
    EXPECT_EQ(grid_->Tiles().at(key).get(), tile) << key;
  }
}

// A rectangle's bounds are exclusive and its lines are shifted back by half their number, rounded
// down, to keep the outline straight. Pointy cells run row by row, so row 2 starts at x = -1; flat
// cells run column by column, so column 2 starts at y = -1. A parallelogram's bounds are
// inclusive, so 0x0 is still one cell and 2x1 is 3 * 2 = 6. The 3x1 triangle is not limited by its
// height: y runs from 0 to 3 - x, giving 4 + 3 + 2 + 1 = 10 cells.
TEST_F(HexGridBuildTest, OtherShapesRunTheirLoopsAndLeaveAxialFieldsAtZero) {
  struct Case {
    MapShape shape;
    int32_t width, height;
    HexOrientation orientation;
    Coordinates cells;
  };
  const Case cases[] = {
      {MapShape::Rectangle,
       2,
       3,
       HexOrientation::Pointy,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 2}, {0, 2}}},
      {MapShape::Rectangle,
       3,
       2,
       HexOrientation::Flat,
       {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}}},
      {MapShape::Parrallelogram, 0, 0, HexOrientation::Flat, {{0, 0}}},
      {MapShape::Parrallelogram,
       2,
       1,
       HexOrientation::Pointy,
       {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
      {MapShape::Triangle,
       3,
       1,
       HexOrientation::Flat,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.shape) << " " << c.width << "x" << c.height);
    Build(c.shape, c.width, c.height, c.orientation);
    EXPECT_EQ(CellCoordinates(), c.cells);
    EXPECT_EQ(grid_->Tiles().size(), c.cells.size());
    for (const HexTile* tile : Cells()) {
      // These fields are filled for hexagons alone; for other shapes the position has to be read
      // from index.
      EXPECT_EQ(tile->qC, 0);
      EXPECT_EQ(tile->rC, 0);
      EXPECT_EQ(tile->index.z, -tile->index.x - tile->index.y);
      EXPECT_EQ(tile->object().name(),
                std::to_string(tile->index.x) + "," + std::to_string(tile->index.y));
    }
    grid_->tileObject = Ref<Object>(&MakeTemplate());
  }
}

TEST_F(HexGridBuildTest, EmptyLoopsBuildNothingButLogTheirLine) {
  struct Case {
    MapShape shape;
    int32_t width, height;
    const char* line;
  };
  // Shapes with inclusive bounds need -1 to be empty, since 0 would still give a cell; for a
  // rectangle, zero on either side is enough.
  const Case cases[] = {
      {MapShape::Hexagon, -1, -3, "Generating hexagonal shaped grid..."},
      {MapShape::Triangle, -1, -1, "Generating triangular shaped grid..."},
      {MapShape::Parrallelogram, -1, 4, "Generating parrellelogram shaped grid..."},
      {MapShape::Rectangle, 0, 5, "Generating rectangular shaped grid..."},
      {MapShape::Rectangle, 4, 0, "Generating rectangular shaped grid..."},
  };
  for (const Case& c : cases) {
    // Cleared before each build so that the count below covers one build's lines, in order:
    // clearing first, then the shape.
    scene_.log().Clear();
    Build(c.shape, c.width, c.height);
    EXPECT_TRUE(Cells().empty()) << c.line;
    EXPECT_TRUE(grid_->Tiles().empty()) << c.line;
    ASSERT_EQ(scene_.log().lines().size(), 2u) << c.line;
    EXPECT_EQ(scene_.log().lines()[0], "Clearing grid...");
    EXPECT_EQ(scene_.log().lines()[1], c.line);
    grid_->tileObject = Ref<Object>(&MakeTemplate());
  }
}

TEST_F(HexGridBuildTest, CellsStandAtTheirCentresWhereverTheBoardIs) {
  // The board is moved off the origin to show that cells are placed in world space: they keep the
  // y of 0 although the board stands at 2.
  board_->localPosition = glm::vec3(4.0f, 2.0f, -3.0f);
  for (HexOrientation orientation : {HexOrientation::Flat, HexOrientation::Pointy}) {
    grid_->hexRadius = 1.5f;
    Build(MapShape::Parrallelogram, 2, 2, orientation);
    for (const HexTile* tile : Cells()) {
      const glm::vec3 expected = CellCentre(tile->index.x, tile->index.y, 1.5f, orientation);
      const glm::vec3 actual = tile->object().WorldPosition();
      EXPECT_NEAR(actual.x, expected.x, 1e-5f);
      EXPECT_NEAR(actual.y, 0.0f, 1e-5f);
      EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
    grid_->tileObject = Ref<Object>(&MakeTemplate());
  }
}

TEST_F(HexGridBuildTest, CellsKeepTheTemplatesRotationAndScale) {
  Object& tile = *grid_->tileObject;
  tile.localRotation = glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
  tile.localScale = glm::vec3(2.0f, 1.0f, 2.0f);
  Build(MapShape::Hexagon, 1, 1);
  for (const HexTile* cell : Cells()) {
    // A build sets a cell's position but leaves the rotation and scale copied from the template.
    EXPECT_EQ(cell->object().localScale, glm::vec3(2.0f, 1.0f, 2.0f));
    EXPECT_NEAR(cell->object().localRotation.y, tile.localRotation.y, 1e-6f);
    EXPECT_EQ(cell->outlineSprite.name, "outline");
    EXPECT_EQ(cell->filledSprite.name, "filled");
  }
}

TEST_F(HexGridBuildTest, CellsShareOneHexagonColliderMesh) {
  grid_->hexOrientation = HexOrientation::Pointy;
  // Build writes its orientation argument over the field, and the default is Flat, so Pointy has
  // to be passed here as well.
  Build(MapShape::Hexagon, 1, 1, HexOrientation::Pointy);
  const auto& mesh = grid_->HexMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, "Hexagonal Plane");
  // A pointy hexagon's corner 0 lies at 30 degrees, so at radius 1 its x is cos 30 = 0.8660254.
  EXPECT_NEAR(mesh->vertices[0].x, 0.8660254f, 1e-6f);
  for (const HexTile* tile : Cells()) {
    const auto* collider = tile->object().Get<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->shape, Collider::Shape::Mesh);
    EXPECT_EQ(collider->mesh, mesh);
    EXPECT_FALSE(collider->isTrigger);
  }
}

TEST_F(HexGridBuildTest, CellsGetAClosedBlackOutline) {
  grid_->lineMaterial = Material{"lines", glm::vec4(0.2f)};
  Build(MapShape::Hexagon, 1, 1);
  for (const HexTile* tile : Cells()) {
    const auto* line = tile->object().Get<LineDisplay>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->worldSpace);
    EXPECT_FALSE(line->useLightProbes);
    EXPECT_FALSE(line->receiveShadows);
    EXPECT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->endWidth, 0.1f);
    EXPECT_EQ(line->startColour, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(line->endColour, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(line->material, grid_->lineMaterial);
    // Six corners and the first one again, which closes the loop. Corner 6 is a full turn from
    // corner 0, so the two are compared within a tolerance.
    ASSERT_EQ(line->points.size(), 7u);
    const glm::vec3 centre = tile->object().WorldPosition();
    for (int32_t i = 0; i < 7; ++i) {
      const glm::vec3 corner = Corner(centre, 1.0f, i, HexOrientation::Flat);
      EXPECT_NEAR(line->points[i].x, corner.x, 1e-6f);
      EXPECT_EQ(line->points[i].y, 0.0f);
      EXPECT_NEAR(line->points[i].z, corner.z, 1e-6f);
    }
    EXPECT_NEAR(glm::distance(line->points[6], line->points[0]), 0.0f, 1e-6f);
  }
}

TEST_F(HexGridBuildTest, SwitchesOffLeaveOutColliderAndLine) {
  grid_->addColliders = false;
  grid_->drawOutlines = false;
  Build(MapShape::Triangle, 1, 1);
  // A triangle of size 1 has the cells (0,0), (0,1) and (1,0).
  ASSERT_EQ(Cells().size(), 3u);
  for (const HexTile* tile : Cells()) {
    EXPECT_EQ(tile->object().Get<Collider>(), nullptr);
    EXPECT_EQ(tile->object().Get<LineDisplay>(), nullptr);
  }
}

// The removal is delayed, so the template can still be read or copied after Build until the frame
// runs. The cells are copies and outlive it.
TEST_F(HexGridBuildTest, TemplateGoesAtTheEndOfTheFrame) {
  Object* tile = grid_->tileObject.get();
  Build(MapShape::Hexagon, 1, 1);
  EXPECT_EQ(grid_->tileObject.get(), tile);
  // A build fills Tiles() and leaves the public hexTiles list alone.
  EXPECT_TRUE(grid_->hexTiles.empty());
  scene_.Frame(0.02f);
  EXPECT_FALSE(grid_->tileObject);
  EXPECT_EQ(Cells().size(), 7u);
}

TEST_F(HexGridBuildTest, RebuildReplacesOnlyTheCellsOfTheLastBuild) {
  Build(MapShape::Hexagon, 1, 1);
  std::vector<Ref<HexTile>> oldCells;
  for (HexTile* tile : Cells()) oldCells.emplace_back(tile);
  // Has a HexTile and hangs under the board like a built cell, but is not in Tiles(), so the
  // rebuild must spare it.
  Object& byHand = scene_.Copy(*grid_->tileObject, board_);
  byHand.SetName("by hand");

  grid_->tileObject = Ref<Object>(&MakeTemplate());
  Build(MapShape::Parrallelogram, 1, 0);
  // The old cells are gone as soon as Build returns; no frame has run.
  for (const auto& cell : oldCells) EXPECT_FALSE(cell);
  EXPECT_FALSE(byHand.IsRemoved());
  // The copy made by hand plus the two cells of a 1x0 parallelogram. The copy comes first because
  // the new cells are appended after it.
  ASSERT_EQ(Cells().size(), 3u);
  EXPECT_EQ(&Cells()[0]->object(), &byHand);
  EXPECT_EQ(grid_->Tiles().size(), 2u);
}

TEST_F(HexGridBuildTest, UnknownShapeBuildsNothingButStillClearsAndDropsTheTemplate) {
  Build(MapShape::Hexagon, 1, 1);
  grid_->tileObject = Ref<Object>(&MakeTemplate());
  // A reference of the test's own, which reads empty once the template is removed.
  const Ref<Object> tile = grid_->tileObject;
  // Values that match no shape. All three builds can share one template because no frame runs
  // between them.
  for (int32_t shape : {-1, 4, 99}) {
    scene_.log().Clear();
    Build(static_cast<MapShape>(shape), 3, 3);
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(grid_->Tiles().empty());
    // The line naming the shape is missing, which tells this case from a known shape whose loops
    // are empty.
    ASSERT_EQ(scene_.log().lines().size(), 1u);
    EXPECT_EQ(scene_.log().lines()[0], "Clearing grid...");
  }
  EXPECT_TRUE(grid_->HexMesh());
  scene_.Frame(0.02f);
  EXPECT_FALSE(tile);
}

TEST_F(HexGridBuildTest, BuildWithoutTemplateMakesNoCells) {
  Build(MapShape::Hexagon, 1, 1);
  // The frame carries out the removal; without it the next build would still find the template.
  scene_.Frame(0.02f);
  ASSERT_FALSE(grid_->tileObject);
  scene_.log().Clear();
  Build(MapShape::Hexagon, 2, 2);
  EXPECT_TRUE(Cells().empty());
  EXPECT_TRUE(grid_->Tiles().empty());
  EXPECT_TRUE(scene_.log().Contains("Generating hexagonal shaped grid..."));

  Object& bare = scene_.Create("Bare", templates_);
  grid_->tileObject = Ref<Object>(&bare);
  Build(MapShape::Hexagon, 1, 1);
  // The children are checked instead of Cells(), which would overlook a copy that has no HexTile.
  // A template without that record must leave no object behind.
  EXPECT_TRUE(board_->children().empty());
}

TEST_F(HexGridBuildTest, ClearGridOnAnEmptyGridOnlyLogsAndEmptiesTheTileList) {
  Object& byHand = scene_.Copy(*grid_->tileObject, board_);
  // Listing a tile in hexTiles does not put it up for destruction: ClearGrid empties this list but
  // destroys just what a build has made.
  grid_->hexTiles = {Ref<HexTile>(byHand.Get<HexTile>())};
  grid_->ClearGrid();
  EXPECT_TRUE(grid_->hexTiles.empty());
  EXPECT_FALSE(byHand.IsRemoved());
  EXPECT_FALSE(grid_->tileObject.get()->IsRemoved());
  ASSERT_EQ(scene_.log().lines().size(), 1u);
  EXPECT_EQ(scene_.log().lines()[0], "Clearing grid...");
}

TEST_F(HexGridBuildTest, ClearGridDestroysBuiltCellsAtOnce) {
  Build(MapShape::Triangle, 2, 2);
  Object* first = &Cells()[0]->object();
  grid_->ClearGrid();
  // Built cells go at once, unlike the template, which waits for the end of the frame.
  EXPECT_TRUE(first->IsRemoved());
  EXPECT_TRUE(Cells().empty());
  EXPECT_TRUE(grid_->Tiles().empty());
}

TEST_F(HexGridBuildTest, GetMeshFollowsRadiusAndOrientation) {
  grid_->hexRadius = 2.0f;
  grid_->hexOrientation = HexOrientation::Pointy;
  grid_->GetMesh();
  // Taken by value, so the second GetMesh call cannot change what is compared below.
  const auto first = grid_->HexMesh();
  ASSERT_TRUE(first);
  // Corner 1 of a pointy hexagon lies at 30 + 60 = 90 degrees, so its z is the full radius.
  EXPECT_NEAR(first->vertices[1].z, 2.0f, 1e-6f);
  grid_->GetMesh();
  // A new mesh is made on each of these calls, even with the settings unchanged.
  EXPECT_NE(grid_->HexMesh(), first);
}

}  // namespace
}  // namespace tl
