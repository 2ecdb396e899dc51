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

// `tidelands solve --level N | --code C | --all [--json]`: prints the moves that win the level
// (in the play command's form) and the totals they reach, working on the rules alone (no game
// screen is built); status 1 when a level has no solution found, 2 (a UsageError) for bad
// arguments or a bad code.
int RunSolve(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
