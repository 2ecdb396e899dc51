#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rules/solver.h"

namespace tl::test {

// A seeded generator of its own, so that the boards drawn are the same with every library.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  // The next number of the sequence (splitmix64).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A number from 0 to `count` - 1; `count` must not be 0.
  size_t Below(size_t count) { return static_cast<size_t>(Next() % count); }

 private:
  uint64_t state_;
};

// One move a careless player might make on `level`: mostly a palette island dropped on a free
// cell, otherwise a free island moved to a free cell or sent back to its palette. Nothing when
// the player can make no move at all.
inline std::optional<rules::Move> CarelessMove(const rules::SolverLevel& level,
                                                     Draws& draws) {
  std::vector<int32_t> free;
  std::vector<int32_t> movable;
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const rules::SolverCell& cell = level.cells[i];
    if (cell.type == rules::IslandType::None) {
      free.push_back(static_cast<int32_t>(i));
    } else if (!cell.locked) {
      movable.push_back(static_cast<int32_t>(i));
    }
  }
  std::vector<size_t> palettes;
  for (size_t p = 0; p < rules::kPaletteCount; ++p)
    if (level.hasPalette[p] && level.stock[p] > 0) palettes.push_back(p);
  if (free.empty()) return std::nullopt;
  const size_t kind = draws.Below(10);
  if (kind < 6 && !palettes.empty())
    return rules::Move{std::nullopt, palettes[draws.Below(palettes.size())],
                             free[draws.Below(free.size())]};
  if (movable.empty()) return std::nullopt;
  const int32_t from = movable[draws.Below(movable.size())];
  const std::optional<size_t> home = rules::PaletteOf(level.cells[static_cast<size_t>(from)].type);
  if (kind >= 8 && home && level.hasPalette[*home])
    return rules::Move{from, *home, std::nullopt};
  return rules::Move{from, rules::kForestPalette, free[draws.Below(free.size())]};
}

// A level played part way: its number and the moves made from its start.
struct PartPlayed {
  int levelNb;
  std::vector<rules::Move> moves;
};

// A board of level `levelNb` not yet won, drawn from `draws`: a share of `known` (a winning
// list from the level start, possibly empty) followed by two to eight careless moves. Nothing
// when every draw of moves won the level.
inline std::optional<PartPlayed> DrawPartPlayed(int levelNb, const rules::SolverLevel& start,
                                                std::span<const rules::Move> known,
                                                Draws& draws) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    PartPlayed played{levelNb, {}};
    const size_t followed = known.empty() ? 0 : draws.Below(known.size());
    played.moves.assign(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(followed));
    rules::SolverLevel board = *rules::ApplyMoves(start, played.moves);
    const size_t careless = 2 + draws.Below(7);
    bool won = false;
    for (size_t k = 0; k < careless && !won; ++k) {
      const std::optional<rules::Move> move = CarelessMove(board, draws);
      if (!move) break;
      board = *rules::ApplyMoves(board, std::span(&*move, 1));
      played.moves.push_back(*move);
      // A win ends the level: no later move could be made.
      won = rules::MeetsRequirements(rules::TotalsOf(board), board.requirements);
    }
    if (!won) return played;
  }
  return std::nullopt;
}

}  // namespace tl::test
