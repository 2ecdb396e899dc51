#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/board_state.h"

namespace tl::rules::test {

// World centre of axial cell (q, r) on a flat-topped board of radius 1, in single precision.
PlanePosition CellCentre(int32_t q, int32_t r);

// A board cell at (q, r) with its layout position.
SnapshotTile TileAt(int32_t q, int32_t r);

// The cells of a hexagon of `radius` around (0, 0), column by column with q and then r rising.
std::vector<SnapshotTile> HexagonTiles(int32_t radius);

// The 73 cells of the stored board in child order.
std::vector<SnapshotTile> StoredBoardTiles();

// The board a level builds from its 73 cell codes: an island per placed or locked code, in
// board order; stock codes and "0" leave their cell empty.
BoardSnapshot BoardFromCodes(std::span<const std::string_view> codes);

// The first level's board with its one stock path placed on cell 37, which wins it.
BoardSnapshot LevelOneWithItsPath();

// The first level as it starts (its path in stock), with a placed forest on cell 12 and a locked
// one on cell 13 beside it, far from water.
BoardState FirstLevelWithForests();

// How an island of a hand-made board stands.
enum class Stand {
  Placed,  // on its cell
  Held,    // held by the player: no tile, `isDragging` set
  Bridge,  // on its cell, with `isBridge` set
};

// One island of a hand-made board.
struct Placement {
  IslandType type;
  int32_t q;
  int32_t r;
  Stand stand = Stand::Placed;
};

// A small hand-made board on the cells of a radius-4 hexagon, islands in the given order.
BoardSnapshot SmallBoard(std::initializer_list<Placement> placements);

}  // namespace tl::rules::test
