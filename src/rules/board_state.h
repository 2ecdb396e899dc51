#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/evaluate.h"
#include "rules/island_types.h"
#include "rules/move.h"

namespace tl::rules {

// One board cell: the island on it (`None` when free) and whether it is fixed.
struct SolverCell {
  IslandType type = IslandType::None;
  bool locked = false;

  bool operator==(const SolverCell&) const = default;
};

// The level being played as a value: the cells with their islands, what each palette still gives
// and the five amounts to reach. `cells` and `tiles` are both in board order.
struct BoardState {
  std::vector<SnapshotTile> tiles;
  std::vector<SolverCell> cells;
  // Islands the player can still take from each palette.
  std::array<int32_t, kPaletteCount> stock = {};
  // The palettes that stand in this level (a placed island can only go back to one of these).
  std::array<bool, kPaletteCount> hasPalette = {};
  // Village, crops, lodge, fisher, mine.
  std::array<int32_t, kTotalCount> requirements = {};
  // Where each stock island is meant to go, as the level's design puts it; cells in board order.
  std::vector<std::pair<size_t, int32_t>> designedStock;
  // The islands on the cells and the palettes' stock at the level start, when known (empty
  // otherwise): a board in play that its own searches do not win is won by way of a win found
  // from there.
  std::vector<IslandType> startCells;
  std::array<int32_t, kPaletteCount> startStock = {};
};

// What a move makes of a state: the next state, or why the player cannot make it.
struct MoveOutcome {
  // The state after the move; nothing when it was refused.
  std::optional<BoardState> next;
  // Why the move was refused, in the words the move player uses ("the forest palette is
  // empty"); empty when it was made.
  std::string refused;
};

// Plays one drag move on `state`: an island taken from a cell or a palette, put on a free cell
// or sent back to the palette of its type.
MoveOutcome Apply(const BoardState& state, const Move& move);

// The move that turns `from` into `to` when they differ by one island taken, moved or sent
// back; nothing when they are the same or differ by more.
std::optional<Move> MoveBetween(const BoardState& from, const BoardState& to);

// The board of `state` as the rules see it: one island per occupied cell, in board order.
BoardSnapshot SnapshotOf(const BoardState& state);

// The rules' outcome on the board of `state` (links, chains, production, routes, totals), its
// islands in board order.
Evaluation EvaluationOf(const BoardState& state);
}  // namespace tl::rules
