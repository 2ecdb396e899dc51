#include "session/hint_walks.h"

#include <optional>
#include <string>

#include "session/level_model.h"
#include "session/level_wins.h"

namespace tl {

std::vector<rules::SolverMove> KnownPlan(int levelNb, const rules::SolverLevel& start) {
  std::string why;
  const std::optional<std::vector<Move>> listed = ReadMoveList(KnownWin(levelNb), why);
  if (!listed) return {};
  std::vector<rules::SolverMove> plan;
  rules::SolverLevel board = start;
  for (const Move& move : *listed) {
    const std::optional<rules::SolverMove> step = ModelMove(board, move);
    std::optional<rules::SolverLevel> next;
    if (step) next = rules::ApplyMoves(board, std::span(&*step, 1));
    if (!next) return {};
    plan.push_back(*step);
    board = std::move(*next);
  }
  return plan;
}

rules::HintWalk LevelStartWalk(int levelNb, const rules::SolverLevel& start,
                               const rules::SolverLimits& limits) {
  return rules::HintWalk(start, KnownPlan(levelNb, start), limits);
}

bool TakeMoves(rules::HintWalk& walk, std::span<const Move> moves) {
  for (const Move& move : moves) {
    const std::optional<rules::SolverMove> step = ModelMove(walk.Board(), move);
    if (!step || !walk.Take(*step)) return false;
  }
  return true;
}

}  // namespace tl
