#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

// A scene with an empty board and a cell template standing under a hidden container.
class BoardFixture : public testing::Test {
 protected:
  BoardFixture() {
    templates_ = &scene_.Create("Templates");
    templates_->Hide();
    board_ = &scene_.Create("Board");
    grid_ = &board_->Add<HexGrid>();
    grid_->tileObject = Ref<Object>(&MakeTemplate());
  }

  // A fresh cell template with a record, two sprites and a sprite display.
  Object& MakeTemplate() {
    Object& tile = scene_.Create("Tile", templates_);
    auto& record = tile.Add<HexTile>();
    record.outlineSprite = Sprite{"outline"};
    record.filledSprite = Sprite{"filled"};
    tile.Add<SpriteDisplay>();
    return tile;
  }

  void Build(MapShape shape, int32_t width, int32_t height,
             HexOrientation orientation = HexOrientation::Flat) {
    grid_->mapShape = shape;
    grid_->mapWidth = width;
    grid_->mapHeight = height;
    grid_->hexOrientation = orientation;
    grid_->GenerateGrid();
  }

  // The board's cells in child order.
  std::vector<HexTile*> Cells() const {
    std::vector<HexTile*> cells;
    for (const auto& child : board_->children())
      if (auto* tile = child->Get<HexTile>()) cells.push_back(tile);
    return cells;
  }

  // The (x, y) of the cube index of every cell, in child order.
  std::vector<std::pair<int32_t, int32_t>> CellCoordinates() const {
    std::vector<std::pair<int32_t, int32_t>> coordinates;
    for (const HexTile* tile : Cells()) coordinates.emplace_back(tile->index.x, tile->index.y);
    return coordinates;
  }

  Scene scene_;
  Object* templates_ = nullptr;
  Object* board_ = nullptr;
  HexGrid* grid_ = nullptr;
};

}  // namespace tl
