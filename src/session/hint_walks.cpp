#include "session/hint_walks.h"

#include <algorithm>
#include <optional>

#include "session/level_model.h"

namespace tl {

std::vector<rules::Move> KnownPlan(const rules::Level& level, const rules::SolverLevel& start) {
  std::vector<rules::Move> plan;
  rules::SolverLevel board = start;
  for (const rules::Move& move : level.knownWin) {
    const rules::Move step = ModelMove(board, move);
    std::optional<rules::SolverLevel> next = rules::ApplyMoves(board, std::span(&step, 1));
    if (!next) return {};
    plan.push_back(step);
    board = std::move(*next);
  }
  // Moves that all apply are not enough: the final totals must also meet the requirements.
  if (!rules::MeetsRequirements(rules::TotalsOf(board), board.requirements)) return {};
  return plan;
}

rules::HintWalk LevelStartWalk(const rules::Level& level, const rules::SolverLevel& start,
                               const rules::SolverLimits& limits) {
  return rules::HintWalk(start, KnownPlan(level, start), limits);
}

// Moves taken before a failing one stay on the walk.
bool TakeMoves(rules::HintWalk& walk, std::span<const rules::Move> moves) {
  for (const rules::Move& move : moves)
    if (!walk.Take(ModelMove(walk.Board(), move))) return false;
  return true;
}

bool FollowMoves(rules::HintWalk& walk, std::span<const rules::Move> done, size_t most) {
  // Moves are the same when their text is: a move sent back names no palette there.
  const std::vector<rules::Move>& taken = walk.Taken();
  size_t shared = 0;
  while (shared < taken.size() && shared < done.size() &&
         rules::MoveText(taken[shared]) == rules::MoveText(done[shared]))
    ++shared;
  walk.Back(shared);
  const std::span<const rules::Move> rest = done.subspan(shared);
  const size_t now = std::min(most, rest.size());
  return !TakeMoves(walk, rest.first(now)) || now == rest.size();
}

}  // namespace tl
