#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "rules/solver.h"

namespace tl::rules {

// A list of at most `most` moves (islands taken from the palettes, unlocked islands moved, islands
// sent back) that wins `level` from its board as it stands (empty when the board already wins),
// or nothing when no such list exists. The search is exhaustive: it leaves out only the moves
// that provably cannot shorten a win, and the boards that provably need more moves than are left.
std::optional<std::vector<Move>> ShortWin(const SolverLevel& level, int32_t most);

}  // namespace tl::rules
