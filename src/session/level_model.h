#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/solver.h"
#include "session/level_table.h"
#include "session/move_text.h"

namespace tl {

// `level` as the level start builds it on `tiles`: placed and locked islands on their cells
// (the city and rocks always locked), stock codes counted into their palettes and remembered as
// the designed place of one stock island each, a palette for every type the level names.
rules::SolverLevel SolverLevelOf(const LevelData& level,
                                 std::span<const rules::SnapshotTile> tiles);

// `level` with its cells only, for playing moves on it: every board cell at the plane's origin.
rules::SolverLevel MoveModelOf(const LevelData& level);

// The board of `level` after the drag moves `moves`, played one after another as the player made
// them. Nothing, with "move N (TEXT): why" in `why`, when a move is not one the player could make
// at its turn (a missing or locked island, an occupied cell, an empty or missing palette).
std::optional<rules::SolverLevel> ReplayMoves(const rules::SolverLevel& level,
                                              std::span<const Move> moves, std::string& why);

}  // namespace tl
