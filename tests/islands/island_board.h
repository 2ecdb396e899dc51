#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/island_types.h"

namespace tl::testing {

// A small hexagonal board (radius 3) of bare cells and islands without looks: enough for the
// islands' own rules (the evaluation pass, the drop preview, the landing test) without the game
// screen.
class IslandBoard {
 public:
  IslandBoard() {
    Object& templates = scene.Create("Templates");
    templates.Hide();
    Object& cell = scene.Create("Tile", &templates);
    auto& record = cell.Add<HexTile>();
    record.outlineSprite = Sprite{"outline"};
    record.filledSprite = Sprite{"filled"};
    cell.Add<SpriteDisplay>();
    grid.tileObject = Ref<Object>(&cell);
    grid.mapShape = MapShape::Hexagon;
    grid.mapWidth = 3;
    grid.mapHeight = 3;
    grid.GenerateGrid();
    for (const auto& child : board.children())
      if (HexTile* tile = child->Get<HexTile>()) grid.hexTiles.emplace_back(tile);
    grid.helpers = Ref<Object>(&scene.Create("Helpers", &board));
    scene.Frame(0.0f);
  }

  // The cell at axial (q, r); fails the test when the board has none there.
  HexTile& Cell(int32_t q, int32_t r) {
    for (const Ref<HexTile>& entry : grid.hexTiles)
      if (HexTile* tile = entry.get(); tile && tile->qC == q && tile->rC == r) return *tile;
    ADD_FAILURE() << "no cell at (" << q << ", " << r << ")";
    return *grid.hexTiles.front();
  }

  // Puts an island of `type` on the cell at (q, r), as the level start does.
  Island& Place(rules::IslandType type, int32_t q, int32_t r) {
    HexTile& tile = Cell(q, r);
    Object& object = scene.Create(std::string(rules::IslandTypeName(type)));
    object.SetWorldPosition(tile.object().WorldPosition());
    Island& island = object.Add<Island>();
    island.hexGrid = &grid;
    island.SetMesh(type);
    tile.island = &island;
    island.hexTile = &tile;
    island.currentHexTile = &tile;
    island.qC = q;
    island.rC = r;
    island.placed = true;
    grid.islands.emplace_back(&island);
    return island;
  }

  // True when the cell at (q, r) shows its filled picture.
  bool Filled(int32_t q, int32_t r) {
    const HexTile& tile = Cell(q, r);
    const SpriteDisplay* display = tile.FindSpriteDisplay();
    return display && display->sprite == tile.filledSprite;
  }

  // Runs one evaluation pass.
  void Evaluate() { grid.islands.front()->CheckAllNeighbours(); }

  // Lifts `island` off its cell as a press does, then runs a pass.
  void Lift(Island& island) {
    if (HexTile* tile = island.hexTile.get()) tile->island = {};
    island.hexTile = {};
    island.isDragging = true;
    Evaluate();
  }

  Scene scene;
  Object& board = scene.Create("Board");
  HexGrid& grid = board.Add<HexGrid>();
};

}  // namespace tl::testing
