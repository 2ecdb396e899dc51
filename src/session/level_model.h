#pragma once

#include <optional>
#include <span>
#include <string>

#include "rules/move.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/solver_level.h"

namespace tl {

// `level` with its cells only, for playing moves on it: every board cell at the plane's origin.
rules::SolverLevel MoveModelOf(const LevelData& level);

// `move` as the model plays it on the board `level`: a board island sent back names the palette
// of its type, so the move says where the island goes.
rules::Move ModelMove(const rules::SolverLevel& level, const rules::Move& move);

// The board of `level` after the drag moves `moves`, played one after another as the player made
// them. Nothing, with "move N (TEXT): why" in `why`, when a move is not one the player could make
// at its turn (a missing or locked island, an occupied cell, an empty or missing palette, or not
// a drag at all).
std::optional<rules::SolverLevel> ReplayMoves(const rules::SolverLevel& level,
                                              std::span<const rules::Move> moves, std::string& why);

// The move that takes the last of `done` back on the board of `level` after `done`: the island
// goes back to the cell or the palette it came from. Nothing when `done` is empty or does not
// replay.
std::optional<rules::Move> TakeBackMove(const rules::SolverLevel& level,
                                        std::span<const rules::Move> done);

}  // namespace tl
