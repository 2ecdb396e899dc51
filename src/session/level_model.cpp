#include "session/level_model.h"

namespace tl {

std::optional<rules::SolverMove> ModelMove(const rules::SolverLevel& level, const Move& move) {
  rules::SolverMove out;
  out.to = move.to;
  if (const int* position = std::get_if<int>(&move.from)) {
    out.from = *position;
    // Sent back: to the palette of the island's own type (the model refuses a type without one).
    const size_t cell = static_cast<size_t>(*position);
    if (!move.to && cell < level.cells.size())
      out.palette = rules::PaletteOf(level.cells[cell].type).value_or(rules::kPaletteCount);
    return out;
  }
  const std::optional<size_t> palette =
      rules::PaletteOf(rules::IslandTypeFromName(std::get<std::string>(move.from)));
  if (!palette) return std::nullopt;
  out.palette = *palette;
  return out;
}

rules::SolverLevel MoveModelOf(const LevelData& level) {
  const std::vector<rules::SnapshotTile> tiles(kBoardCells);
  return SolverLevelOf(level, tiles);
}

std::optional<rules::SolverLevel> ReplayMoves(const rules::SolverLevel& level,
                                              std::span<const Move> moves, std::string& why) {
  rules::SolverLevel board = level;
  for (size_t i = 0; i < moves.size(); ++i) {
    const Move& move = moves[i];
    const std::optional<rules::SolverMove> step =
        move.action == MoveAction::Drag ? ModelMove(board, move) : std::nullopt;
    std::optional<rules::SolverLevel> next;
    if (step) next = rules::ApplyMoves(board, std::span(&*step, 1));
    if (!next) {
      why = MoveLabel(i + 1, move) + ": the player could not make it on that board";
      return std::nullopt;
    }
    board = std::move(*next);
  }
  return board;
}

}  // namespace tl
