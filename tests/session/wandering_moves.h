#pragma once

#include <optional>
#include <vector>

#include "rules/move.h"
#include "rules/solver.h"

namespace tl {

// `count` moves on `level`: islands from each palette onto free cells, then one island moved
// back and forth between two free cells; nothing wins in them, as a player wandering would.
inline std::vector<rules::Move> WanderingMoves(const rules::SolverLevel& level, size_t count) {
  std::vector<int32_t> free;
  for (size_t i = 0; i < level.cells.size(); ++i)
    if (level.cells[i].type == rules::IslandType::None) free.push_back(static_cast<int32_t>(i));
  std::vector<rules::Move> moves;
  size_t next = 0;
  for (size_t p = 0; p < rules::kPaletteCount; ++p)
    if (level.hasPalette[p] && level.stock[p] > 0 && next + 2 < free.size())
      moves.push_back({std::nullopt, p, free[next++]});
  const int32_t a = free[next - 1];
  const int32_t b = free[next];
  while (moves.size() < count) {
    moves.push_back({a, std::nullopt, b});
    moves.push_back({b, std::nullopt, a});
  }
  moves.resize(count);
  return moves;
}

}  // namespace tl
