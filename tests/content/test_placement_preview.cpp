#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "screen_board.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
namespace {

using Axial = std::pair<int32_t, int32_t>;

// The six axial steps to a cell's neighbours, written out on their own.
constexpr Axial kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};

// A board that feeds every previewed type: a mountain feeding a river that feeds two forests, a
// crops workshop joined to the city by a path, a lone village and two rocks. The held island
// stands next to the mountain, the river and one forest before it is lifted.
const std::map<std::string, Axial> kPreviewBoard = {
    {"mountain", {-3, 0}}, {"river", {-2, 0}}, {"forest1", {-1, 0}}, {"forest2", {-2, 1}},
    {"crops", {1, 0}},     {"path", {2, 0}},   {"city", {3, 0}},     {"village", {-2, -3}},
    {"rocks1", {0, 3}},    {"rocks2", {2, -5}}};
constexpr Axial kHeldCell = {-3, 1};

std::string TypeOf(const std::string& name) {
  return name.rfind("forest", 0) == 0 ? "forest" : name.rfind("rocks", 0) == 0 ? "rocks" : name;
}

class PreviewTest : public ::testing::Test {
 protected:
  HexTile& Tile(Axial at) const { return *board.Cell(at.first, at.second).Get<HexTile>(); }

  // Builds the preview board, lifts a `heldType` island from `kHeldCell` as a press does, shows
  // the board and draws the preview.
  Island& HoldOver(const std::string& heldType) {
    for (const auto& [name, at] : kPreviewBoard)
      placed[name] = &board.Place(TypeOf(name), at.first, at.second);
    Island& held = board.Place(heldType, kHeldCell.first, kHeldCell.second);
    board.Evaluate();
    // Every tile starts filled and counted, so the preview must reset them.
    for (const Ref<HexTile>& tile : board.grid().hexTiles) {
      tile->SetFilled();
      tile->production = 7;
    }
    board.Lift(held);
    board.grid().object().Show();
    held.ShowNeighbours();
    return held;
  }

  // The free cells beside the named islands.
  std::set<HexTile*> FreeCellsBeside(const std::vector<std::string>& names) const {
    std::set<HexTile*> cells;
    for (const std::string& name : names) {
      const Axial at = kPreviewBoard.at(name);
      for (const Axial& step : kSteps)
        for (const Ref<HexTile>& entry : board.grid().hexTiles)
          if (entry->qC == at.first + step.first && entry->rC == at.second + step.second &&
              !entry->island)
            cells.insert(entry.get());
    }
    return cells;
  }

  std::set<HexTile*> Filled() const {
    std::set<HexTile*> cells;
    for (const Ref<HexTile>& tile : board.grid().hexTiles) {
      const SpriteDisplay* display = tile->FindSpriteDisplay();
      EXPECT_NE(display, nullptr);
      if (!display) continue;
      if (display->sprite == tile->filledSprite)
        cells.insert(tile.get());
      else
        EXPECT_EQ(display->sprite, tile->outlineSprite);
    }
    return cells;
  }

  test::ScreenBoard board;
  std::map<std::string, Island*> placed;
};

struct FillCase {
  const char* held;
  // The islands of the preview board whose free neighbour cells are filled.
  std::vector<std::string> feeders;
};

class FillRule : public PreviewTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRule, FillsTheFreeCellsBesideTheFeedingIslands) {
  HoldOver(GetParam().held);
  // The board is what the table assumes.
  ASSERT_TRUE(placed["river"]->isMountainConnected);
  ASSERT_TRUE(placed["forest1"]->isRiverConnected);
  ASSERT_TRUE(placed["forest2"]->isRiverConnected);
  ASSERT_TRUE(placed["path"]->isWorkShopConnected);
  ASSERT_FALSE(placed["village"]->isVillageConnected);

  const std::set<HexTile*> expected = FreeCellsBeside(GetParam().feeders);
  EXPECT_EQ(Filled(), expected);
  // The held island's own cell was freed by the lift and counts like any free cell.
  const bool besideFeeder = std::any_of(
      GetParam().feeders.begin(), GetParam().feeders.end(),
      [](const std::string& n) { return n == "mountain" || n == "river" || n == "forest2"; });
  EXPECT_EQ(expected.count(&Tile(kHeldCell)), besideFeeder ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(HeldTypes, FillRule,
                         ::testing::Values(FillCase{"path", {"path", "crops", "city"}},
                                           FillCase{"forest", {"river", "forest1", "forest2"}},
                                           FillCase{"village", {"path", "crops", "city"}},
                                           FillCase{"river", {"river", "mountain"}},
                                           FillCase{"crops", {}}, FillCase{"mine", {}},
                                           FillCase{"fisher", {}}, FillCase{"mountain", {}},
                                           FillCase{"lodge", {}}),
                         [](const auto& info) { return std::string(info.param.held); });

TEST_F(PreviewTest, APathWithNothingToJoinFillsNothing) {
  Island& held = board.Place("path", 0, 0);
  board.Place("river", 2, 2);
  board.Place("path", -2, 2);
  board.Evaluate();
  board.Lift(held);
  board.grid().object().Show();
  held.ShowNeighbours();
  EXPECT_TRUE(Filled().empty());
}

TEST_F(PreviewTest, ALodgeCountsTheFedForestsAroundEachFreeCell) {
  HoldOver("lodge");
  std::map<HexTile*, int32_t> expected;
  for (const std::string name : {"forest1", "forest2"})
    for (HexTile* cell : FreeCellsBeside({name})) expected[cell] += 1;
  ASSERT_EQ(expected[&Tile({-1, 1})], 2);  // beside both forests

  for (const Ref<HexTile>& tile : board.grid().hexTiles)
    EXPECT_EQ(tile->production, expected[tile.get()]) << tile->qC << "," << tile->rC;
}

TEST_F(PreviewTest, EveryRocksIslandGetsOneCross) {
  Island& held = HoldOver("crops");
  // A second preview replaces the first one's markers.
  held.ShowNeighbours();
  board.Frame();

  const Object& helpers = *board.grid().helpers;
  std::multiset<Axial> crossed;
  for (const auto& marker : helpers.children()) {
    EXPECT_EQ(marker->name(), board.grid().crossObject->name());
    for (const std::string name : {"rocks1", "rocks2"})
      if (glm::length(marker->WorldPosition() - placed[name]->object().WorldPosition()) < 1e-4f)
        crossed.insert(kPreviewBoard.at(name));
  }
  EXPECT_EQ(helpers.ChildCount(), 2u);
  EXPECT_EQ(crossed,
            (std::multiset<Axial>{kPreviewBoard.at("rocks1"), kPreviewBoard.at("rocks2")}));
}

// --- landing ---

class LandingTest : public ::testing::Test {
 protected:
  HexTile& Tile(int32_t q, int32_t r) const { return *board.Cell(q, r).Get<HexTile>(); }
  glm::vec3 At(int32_t q, int32_t r) const { return board.Cell(q, r).WorldPosition(); }
  // Holds `island` 0.5 above `point`, as the pointer would, and lets go.
  void ReleaseOver(Island& island, const glm::vec3& point) {
    island.object().SetWorldPosition(point + glm::vec3(0.0f, 0.5f, 0.0f));
    island.isDragging = false;
    island.CheckIntersections();
  }
  // The board cells that record `island`.
  size_t CellsHolding(const Island& island) const {
    const auto& tiles = board.grid().hexTiles;
    return static_cast<size_t>(std::count_if(
        tiles.begin(), tiles.end(), [&](const Ref<HexTile>& t) { return t->island == &island; }));
  }

  test::ScreenBoard board;
};

struct BorderCase {
  const char* name;
  // Offset along the column from the border of the cells (-1, 0) and (-1, 1), toward (-1, 1).
  float offset;
  int32_t landingR;
};

class BorderLanding : public LandingTest, public ::testing::WithParamInterface<BorderCase> {
 protected:
  // The point between (-1, 0) and (-1, 1), which stand mirrored about z = 0: exactly as far
  // from both centres.
  glm::vec3 Border() const {
    const glm::vec3 first = At(-1, 0);
    const glm::vec3 last = At(-1, 1);
    const glm::vec3 border = (first + last) * 0.5f;
    EXPECT_EQ(border.z - first.z, last.z - border.z);
    return border;
  }
};

TEST_P(BorderLanding, LandsOnTheFreeCellNearestTheIslandsCentre) {
  Island& island = board.Place("river", -2, -3);
  board.Lift(island);
  ReleaseOver(island, Border() + glm::vec3(0.0f, 0.0f, GetParam().offset));

  HexTile& landing = Tile(-1, GetParam().landingR);
  EXPECT_EQ(island.hexTile, &landing);
  EXPECT_EQ(island.currentHexTile, &landing);
  EXPECT_EQ(landing.island, &island);
  EXPECT_EQ(CellsHolding(island), 1u);
  EXPECT_EQ(island.qC, -1);
  EXPECT_EQ(island.rC, GetParam().landingR);
  EXPECT_EQ(island.currentPosition, landing.object().WorldPosition());
  EXPECT_FALSE(Tile(-2, -3).island);
}

// (-1, 1) comes after (-1, 0) in board order and lies at the larger z.
INSTANTIATE_TEST_SUITE_P(Border, BorderLanding,
                         ::testing::Values(BorderCase{"ExactTieGoesToTheLaterCell", 0.0f, 1},
                                           BorderCase{"NearerTheEarlierCell", -0.2f, 0},
                                           BorderCase{"NearerTheLaterCell", 0.2f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingTest, ABoardIslandOverAnOccupiedCellGoesBackToItsOwn) {
  Island& island = board.Place("forest", 1, 1);
  Island& other = board.Place("river", -1, 2);
  board.Lift(island);
  const glm::vec3 resting = island.currentPosition;
  ReleaseOver(island, At(-1, 2));

  EXPECT_EQ(island.hexTile, &Tile(1, 1));
  EXPECT_EQ(Tile(1, 1).island, &island);
  EXPECT_EQ(Tile(-1, 2).island, &other);
  EXPECT_EQ(island.currentPosition, resting);
  EXPECT_TRUE(island.placed);
}

TEST_F(LandingTest, ABoardIslandDroppedOnItsOwnCellLandsThere) {
  Island& island = board.Place("forest", 1, 1);
  board.Lift(island);
  ReleaseOver(island, At(1, 1));
  EXPECT_EQ(island.hexTile, &Tile(1, 1));
  EXPECT_EQ(Tile(1, 1).island, &island);
  EXPECT_EQ(CellsHolding(island), 1u);
}

TEST_F(LandingTest, APaletteIslandIsPlacedOnlyOnAFreeBoardCell) {
  board.Place("city", 0, 0);
  Palette& paths = *board.activity().palettes.at(1);
  paths.remaining = 1;
  paths.Instantiate();
  Island& island = *paths.hexTile->island;
  ASSERT_EQ(island.palette, &paths);
  board.Lift(island);

  ReleaseOver(island, At(0, 0));
  EXPECT_FALSE(island.placed);
  EXPECT_EQ(island.palette, &paths);
  EXPECT_EQ(island.hexTile, paths.hexTile);
  EXPECT_EQ(CellsHolding(island), 0u);

  island.hexTile = {};
  ReleaseOver(island, At(0, 1));
  EXPECT_TRUE(island.placed);
  EXPECT_FALSE(island.palette);
  EXPECT_EQ(island.hexTile, &Tile(0, 1));
  EXPECT_EQ(Tile(0, 1).island, &island);
}

}  // namespace
}  // namespace tl
