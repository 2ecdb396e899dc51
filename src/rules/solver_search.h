#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "rules/solver.h"
#include "rules/solver_layout.h"

namespace tl::rules::solving {

// Weights of the score's parts (shortfall, unrouted, relaxed, missing) in each part of a key;
// keys compare part by part.
using Ordering = std::array<std::array<int32_t, 4>, 3>;
using Key = std::array<int32_t, 3>;

// One search of the solver: how it orders boards, how much work it may do, where it starts and
// how wide it keeps its beam.
struct Pass {
  Ordering ordering;
  // Boards this pass may evaluate at most.
  int64_t most;
  // Whether the search starts from the designed layout rather than the bare level start.
  bool designed = true;
  // The most promising successors of one board that stay open.
  size_t kept = 48;
  // Whether the free villages are first moved along the roads (see `VillagesAlongRoads`).
  bool villagesFirst = false;
  // Boards evaluated without bettering the best board after which the pass gives up.
  int64_t stale = std::numeric_limits<int64_t>::max();
};

// Best-first search of one pass from its start layout, within `budget` evaluations.
SolverResult RunSearch(const SolverLevel& level, const Pass& pass, int64_t budget);

// `RunSearch` taken a piece at a time. `level` and `pass` must outlive the search.
class PassSearch {
 public:
  // Evaluates the pass's start layout.
  PassSearch(const SolverLevel& level, const Pass& pass, int64_t budget);
  ~PassSearch();

  // Searches on until `limit` boards have been evaluated in all (finishing the board being
  // expanded) or the search ends; true once it has ended.
  bool Advance(int64_t limit);
  // Boards evaluated so far.
  int64_t Evaluations() const;
  // What the search found; complete once `Advance` returned true.
  SolverResult Result() const;
  // The winning board, once `Result().solved`.
  const Layout& Goal() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tl::rules::solving
