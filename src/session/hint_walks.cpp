#include "session/hint_walks.h"

#include <optional>
#include <string>

#include "session/level_model.h"
#include "session/level_wins.h"
#include "session/move_text.h"

namespace tl {

std::vector<rules::Move> KnownPlan(int levelNb, const rules::SolverLevel& start) {
  std::string why;
  const std::optional<std::vector<rules::Move>> listed = ReadMoves(KnownWin(levelNb), why);
  if (!listed) return {};
  std::vector<rules::Move> plan;
  rules::SolverLevel board = start;
  for (const rules::Move& move : *listed) {
    const rules::Move step = ModelMove(board, move);
    std::optional<rules::SolverLevel> next = rules::ApplyMoves(board, std::span(&step, 1));
    if (!next) return {};
    plan.push_back(step);
    board = std::move(*next);
  }
  return plan;
}

rules::HintWalk LevelStartWalk(int levelNb, const rules::SolverLevel& start,
                               const rules::SolverLimits& limits) {
  return rules::HintWalk(start, KnownPlan(levelNb, start), limits);
}

bool TakeMoves(rules::HintWalk& walk, std::span<const rules::Move> moves) {
  for (const rules::Move& move : moves)
    if (!walk.Take(ModelMove(walk.Board(), move))) return false;
  return true;
}

}  // namespace tl
