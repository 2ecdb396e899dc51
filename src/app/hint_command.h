#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "rules/level.h"
#include "rules/solver.h"

namespace tl {

// What the hint command found for one board.
struct Hint {
  // The board already meets every requirement: no move is needed.
  bool won = false;
  // A plan to win from the board is known; its first move is the hint.
  bool found = false;
  // The moves from the board to a win, the hint first; empty when won or not found.
  std::vector<rules::Move> plan;
  // Boards evaluated to find the plans.
  int64_t evaluations = 0;
};

// The hint on `start` (a level start) after `moves` (made as the play command makes them, the
// tokens undo, redo and restart included; a drop that the game takes but that changes nothing
// is skipped): the plan of the hint walk that begins with `known` (a list meant to win `start`;
// when it does not, the solver searches within `limits`) and takes the moves the level's history
// keeps. A move that cannot be made is a UsageError naming it.
Hint HintOn(const rules::SolverLevel& start, const std::vector<rules::Move>& known,
            const std::vector<rules::Move>& moves, const rules::SolverLimits& limits = {});

// `HintOn` for `level` from its start, beginning with its known win (a stored level's kept list;
// a level read from a code has none, so the solver searches).
Hint HintAfter(const rules::Level& level, const std::vector<rules::Move>& moves,
               const rules::SolverLimits& limits = {});

// `tidelands hint --level N | --code C [--moves "…"] [--json]`: plays the moves on the solver's
// picture of the level and prints the next move of a winning list from there (in the play command's
// form); status 1 when the search finds none, 2 (a UsageError) for bad arguments or a move that
// cannot be made.
int RunHint(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
