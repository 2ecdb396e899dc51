#pragma once

#include <span>
#include <vector>

#include "rules/board_snapshot.h"

namespace tl {

class HexGrid;
class HexTile;
class Island;

// The board's live islands in list order: a fixed picture for one pass over them.
std::vector<Island*> LiveIslands(const HexGrid& grid);
// The board's live cells in board order.
std::vector<HexTile*> LiveTiles(const HexGrid& grid);

// The board as the rules see it, islands and cells in the given orders, each island with its
// flags as they stand; results of the rules refer to both lists by index.
rules::BoardSnapshot SnapshotOfBoard(std::span<Island* const> islands,
                                     std::span<HexTile* const> tiles);
// `SnapshotOfBoard` into `board`, reusing its storage.
void SnapshotOfBoard(std::span<Island* const> islands, std::span<HexTile* const> tiles,
                     rules::BoardSnapshot& board);

// A cell's place on the board plane.
rules::PlanePosition PlaneOf(const HexTile& tile);

}  // namespace tl
