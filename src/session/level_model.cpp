#include "session/level_model.h"

#include "rules/level.h"
#include "session/move_text.h"

namespace tl {

rules::BoardState StateOf(const LevelData& level) {
  rules::Level value;
  value.cells = level.cells;
  value.requirements = level.requirements;
  return rules::SolverLevelOf(value);
}

rules::Move ModelMove(const rules::BoardState& level, const rules::Move& move) {
  rules::Move out = move;
  if (move.from && !move.to && !move.palette &&
      static_cast<size_t>(*move.from) < level.cells.size())
    out.palette = rules::PaletteOf(level.cells[static_cast<size_t>(*move.from)].type);
  return out;
}

std::string RefusedLabel(size_t number, const rules::Move& move) {
  return MoveLabel(number, rules::MoveText(move)) + ": the player could not make it on that board";
}

bool ReplayStates(std::vector<rules::BoardState>& states, std::span<const rules::Move> moves,
                  std::string& why) {
  for (size_t i = 0; i < moves.size(); ++i) {
    rules::MoveOutcome made = rules::Apply(states.back(), moves[i]);
    if (!made.next) {
      why = RefusedLabel(i + 1, moves[i]);
      return false;
    }
    states.push_back(std::move(*made.next));
  }
  return true;
}

std::optional<rules::BoardState> ReplayMoves(const rules::BoardState& level,
                                             std::span<const rules::Move> moves, std::string& why) {
  std::vector<rules::BoardState> states{level};
  if (!ReplayStates(states, moves, why)) return std::nullopt;
  return std::move(states.back());
}

}  // namespace tl
