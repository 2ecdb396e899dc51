#include "session/level_model.h"
#include "session/move_text.h"

namespace tl {

rules::Move ModelMove(const rules::SolverLevel& level, const rules::Move& move) {
  rules::Move out = move;
  if (move.from && !move.to && !move.palette &&
      static_cast<size_t>(*move.from) < level.cells.size())
    out.palette = rules::PaletteOf(level.cells[static_cast<size_t>(*move.from)].type);
  return out;
}

rules::SolverLevel MoveModelOf(const LevelData& level) {
  const std::vector<rules::SnapshotTile> tiles(rules::kBoardCellCount);
  return SolverLevelOf(level, tiles);
}

std::optional<rules::SolverLevel> ReplayMoves(const rules::SolverLevel& level,
                                              std::span<const rules::Move> moves,
                                              std::string& why) {
  rules::SolverLevel board = level;
  for (size_t i = 0; i < moves.size(); ++i) {
    std::optional<rules::SolverLevel> next = rules::ApplyMoves(board, moves.subspan(i, 1));
    if (!next) {
      why = MoveLabel(i + 1, rules::MoveText(moves[i])) +
            ": the player could not make it on that board";
      return std::nullopt;
    }
    board = std::move(*next);
  }
  return board;
}

std::optional<rules::Move> TakeBackMove(const rules::SolverLevel& level,
                                        std::span<const rules::Move> done) {
  if (done.empty()) return std::nullopt;
  const rules::Move& last = done.back();
  if (last.to) {
    // Dropped on a cell: from there back to its cell, or to the palette it was taken from.
    if (last.from) return rules::Move{*last.to, std::nullopt, *last.from};
    return rules::Move{*last.to, last.palette, std::nullopt};
  }
  // Sent back: its palette gives an island of its type for the cell it left.
  std::string why;
  const std::optional<rules::SolverLevel> before =
      ReplayMoves(level, done.first(done.size() - 1), why);
  if (!before || !last.from) return std::nullopt;
  const std::optional<size_t> palette =
      rules::PaletteOf(before->cells[static_cast<size_t>(*last.from)].type);
  if (!palette) return std::nullopt;
  return rules::Move{std::nullopt, *palette, *last.from};
}

}  // namespace tl
