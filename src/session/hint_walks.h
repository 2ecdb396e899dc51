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

// Brings `walk` toward the drags `done` (the level's moves from its start, as its history keeps
// them): back to the last state it kept on the way they share, then on by at most `most` more of
// them. True once nothing is left to take (all are taken, or one could not be made).
bool FollowMoves(rules::HintWalk& walk, std::span<const rules::Move> done, size_t most);

}  // namespace tl
