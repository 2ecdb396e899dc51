#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "rules/solver.h"
#include "session/level_model.h"
#include "session/level_table.h"
#include "session/solver_level.h"

namespace tl {

// The cells of the game screen's board, read from a freshly started game screen.
std::vector<rules::SnapshotTile> GameBoardTiles();

// `tidelands solve --level N [--json]` or `tidelands solve --all [--json]`: prints the moves that
// win the level (in the play command's form) and the totals they reach; status 1 when a level has
// no solution found, 2 (a UsageError) for bad arguments.
int RunSolve(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
