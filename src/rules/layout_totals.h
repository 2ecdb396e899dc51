#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/evaluate.h"
#include "rules/solver.h"
#include "rules/solver_layout.h"

namespace tl::rules::solving {

// The totals of layout after layout of one level's board, on one kept rules core and snapshot, so
// that a pass on the same cells allocates nothing and reuses what the cells alone decide.
class LayoutTotals {
 public:
  LayoutTotals() = default;
  // A copy keeps nothing of the original's storage: it is only a cache.
  LayoutTotals(const LayoutTotals&) {}
  LayoutTotals& operator=(const LayoutTotals&) { return *this; }
  LayoutTotals(LayoutTotals&&) noexcept = default;
  LayoutTotals& operator=(LayoutTotals&&) noexcept = default;

  // The totals the rules give the board of `level` with `layout` on its cells; what `TotalsOf`
  // gives for `WithLayout(level, layout)`.
  std::array<int32_t, 5> Of(const SolverLevel& level, const Layout& layout);
  // True when the board of `level` with `layout` on its cells meets every requirement.
  bool Wins(const SolverLevel& level, const Layout& layout);

 private:
  BoardSnapshot board_;
  RulesCore core_;
};

// `UntilWon`, with each board's totals from `totals`.
std::vector<Move> UntilWon(const SolverLevel& level, std::vector<Move> moves, LayoutTotals& totals);

}  // namespace tl::rules::solving
