#pragma once

#include <span>
#include <vector>

#include "rules/hint_walk.h"
#include "rules/solver.h"
#include "rules/move.h"

namespace tl {

// The known winning list of table level `levelNb` as moves on `start`, its board at the level
// start; empty when the list names no such moves there.
std::vector<rules::Move> KnownPlan(int levelNb, const rules::SolverLevel& start);

// The hint walk of table level `levelNb` from `start`, begun with the level's known winning list
// (or, when that no longer wins, what the solver finds within `limits`).
rules::HintWalk LevelStartWalk(int levelNb, const rules::SolverLevel& start,
                               const rules::SolverLimits& limits = {});

// Takes the drags `moves` on `walk` in turn; false at the first one the player could not make.
bool TakeMoves(rules::HintWalk& walk, std::span<const rules::Move> moves);

}  // namespace tl
