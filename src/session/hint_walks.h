#pragma once

#include <span>
#include <vector>

#include "rules/hint_walk.h"
#include "rules/level.h"
#include "rules/move.h"
#include "rules/solver.h"

namespace tl {

// The known win of `level` as moves on `start`, its board at the level start; empty when the
// level has none or its list does not win from there (a stale or altered saved list).
std::vector<rules::Move> KnownPlan(const rules::Level& level, const rules::SolverLevel& start);

// The hint walk of `level` from `start`, begun with its known win (or, when there is none that
// wins, what the solver finds within `limits`).
rules::HintWalk LevelStartWalk(const rules::Level& level, const rules::SolverLevel& start,
                               const rules::SolverLimits& limits = {});

// Takes the drags `moves` on `walk` in turn; false at the first one the player could not make.
bool TakeMoves(rules::HintWalk& walk, std::span<const rules::Move> moves);

}  // namespace tl
