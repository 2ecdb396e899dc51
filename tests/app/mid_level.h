#pragma once

#include <optional>
#include <span>
#include <vector>

#include "rules/solver.h"

namespace tl::test {

// Two moves a winning list does not make, on `level` after the list's first moves `made`: the
// first island `made` placed moved to the last free cell, and a palette island dropped on the
// free cell before that.
inline std::vector<rules::Move> WrongMoves(const rules::SolverLevel& level,
                                           std::span<const rules::Move> made) {
  std::vector<int32_t> free;
  for (size_t i = 0; i < level.cells.size(); ++i)
    if (level.cells[i].type == rules::IslandType::None) free.push_back(static_cast<int32_t>(i));
  std::vector<rules::Move> wrong;
  for (const rules::Move& move : made) {
    if (!move.to || free.empty()) continue;
    wrong.push_back({*move.to, rules::kForestPalette, free.back()});
    free.pop_back();
    break;
  }
  for (size_t p = 0; p < rules::kPaletteCount && !free.empty(); ++p) {
    if (level.stock[p] < 1) continue;
    wrong.push_back({std::nullopt, p, free.back()});
    break;
  }
  return wrong;
}

}  // namespace tl::test
