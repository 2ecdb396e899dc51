#include "rules/board_state.h"

#include "rules/solver_layout.h"

namespace tl::rules {

MoveOutcome Apply(const BoardState& state, const Move& move) {
  solving::Layout layout = solving::StartLayout(state);
  MoveOutcome outcome;
  if (solving::Play(state, layout, move, &outcome.refused))
    outcome.next = solving::WithLayout(state, layout);
  return outcome;
}

std::optional<Move> MoveBetween(const BoardState& from, const BoardState& to) {
  if (from.cells.size() != to.cells.size()) return std::nullopt;
  std::optional<int32_t> left;
  std::optional<int32_t> filled;
  for (size_t i = 0; i < from.cells.size(); ++i) {
    const IslandType before = from.cells[i].type;
    const IslandType after = to.cells[i].type;
    if (before == after) continue;
    const auto cell = static_cast<int32_t>(i);
    if (after == IslandType::None && !left) {
      left = cell;
    } else if (before == IslandType::None && !filled) {
      filled = cell;
    } else {
      return std::nullopt;
    }
  }
  const IslandType type = filled ? to.cells[static_cast<size_t>(*filled)].type
                          : left ? from.cells[static_cast<size_t>(*left)].type
                                 : IslandType::None;
  if (type == IslandType::None) return std::nullopt;
  Move move{left, std::nullopt, filled};
  if (!left || !filled) move.palette = PaletteOf(type);
  // The move must be the whole difference: the same state again, stock included.
  const MoveOutcome made = Apply(from, move);
  if (!made.next || made.next->cells != to.cells || made.next->stock != to.stock)
    return std::nullopt;
  return move;
}

BoardSnapshot SnapshotOf(const BoardState& state) {
  BoardSnapshot board;
  board.tiles = state.tiles;
  for (size_t i = 0; i < state.cells.size(); ++i) {
    if (state.cells[i].type == IslandType::None) continue;
    const SnapshotTile& tile = state.tiles[i];
    board.islands.push_back(PlacedIsland(state.cells[i].type, tile.position, tile.qC, tile.rC));
  }
  return board;
}

Evaluation EvaluationOf(const BoardState& state) {
  return Evaluate(SnapshotOf(state));
}

}  // namespace tl::rules
