#include "session/level_model.h"

namespace tl {

rules::Move ModelMove(const rules::SolverLevel& level, const rules::Move& move) {
  rules::Move out = move;
  if (move.from && !move.to && !move.palette && static_cast<size_t>(*move.from) < level.cells.size())
    out.palette = rules::PaletteOf(level.cells[static_cast<size_t>(*move.from)].type);
  return out;
}

rules::SolverLevel MoveModelOf(const LevelData& level) {
  const std::vector<rules::SnapshotTile> tiles(kBoardCells);
  return SolverLevelOf(level, tiles);
}

std::optional<rules::SolverLevel> ReplayMoves(const rules::SolverLevel& level,
                                              std::span<const rules::Move> moves,
                                              std::string& why) {
  rules::SolverLevel board = level;
  for (size_t i = 0; i < moves.size(); ++i) {
    std::optional<rules::SolverLevel> next = rules::ApplyMoves(board, moves.subspan(i, 1));
    if (!next) {
      why = rules::MoveLabel(i + 1, rules::MoveText(moves[i])) +
            ": the player could not make it on that board";
      return std::nullopt;
    }
    board = std::move(*next);
  }
  return board;
}

}  // namespace tl
