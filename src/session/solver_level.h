#pragma once

#include <span>
#include <vector>

#include "rules/solver.h"
#include "session/level_table.h"

namespace tl {

class HexGrid;

// The board cells of `grid` as the rules see them, in board order.
std::vector<rules::SnapshotTile> BoardTiles(const HexGrid& grid);

// `level` as the level start builds it on `tiles`: placed and locked islands on their cells
// (the city and rocks always locked), stock codes counted into their palettes and remembered as
// the designed place of one stock island each, a palette for every type the level names.
rules::SolverLevel SolverLevelOf(const LevelData& level,
                                 std::span<const rules::SnapshotTile> tiles);

}  // namespace tl
