#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "rules/solver.h"

namespace tl {

// What the hint command found for one board.
struct Hint {
  // The board already meets every requirement: no move is needed.
  bool won = false;
  // The search found a winning list from the board; its first move is the hint.
  bool found = false;
  rules::SolverResult search;
};

// The hint for level `levelNb` after `moves` (made as the play command makes them, the tokens
// undo, redo and restart included; a drop that the game takes but that changes nothing is
// skipped), searched within `limits`. A move that
// cannot be made is a UsageError naming it.
Hint HintAfter(int levelNb, const std::vector<rules::Move>& moves,
               const rules::SolverLimits& limits = {});

// `tidelands hint --level N [--moves "…"] [--json]`: plays the moves on the solver's picture of
// level N and prints the next move of a winning list from there (in the play command's form);
// status 1 when the search finds none, 2 (a UsageError) for bad arguments or a move that cannot
// be made.
int RunHint(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
