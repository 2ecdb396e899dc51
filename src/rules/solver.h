#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/board_state.h"
#include "rules/move.h"

namespace tl::rules {

// The solver works on the level as the player finds it.
using SolverLevel = BoardState;

// Limits on the work of one search; a level the search cannot win within them is given up.
struct SolverLimits {
  // Boards evaluated, over all searches of one level.
  // Every level takes under 160 000 from its start, and the part-way boards of the hint table at
  // most 45 000 more; beyond that the search only costs time.
  int64_t evaluations = 350000;
};

// What a search found.
struct SolverResult {
  bool solved = false;
  // The moves from the level start, in the order to play them; empty when not solved.
  std::vector<Move> moves;
  // The totals the board reaches after the moves (after the best board found when not solved).
  std::array<int32_t, kTotalCount> totals = {};
  // Boards evaluated.
  int64_t evaluations = 0;
};

// The level's board after playing `moves`, or nothing when a move is not one the player can make
// (a locked or missing island, an occupied or unknown cell, an empty or missing palette, a type
// sent to a palette that does not hold it).
std::optional<SolverLevel> ApplyMoves(const SolverLevel& level, std::span<const Move> moves);

// The totals the rules give the board of `level`.
std::array<int32_t, kTotalCount> TotalsOf(const SolverLevel& level);

// True when every total reaches its requirement.
bool MeetsRequirements(const std::array<int32_t, kTotalCount>& totals,
                       const std::array<int32_t, kTotalCount>& requirements);

// Searches, deterministically, for moves that win `level` from its board as it stands: first the
// designed stock layout, then best-first repairs over the requirement shortfall that move free
// islands, take palette islands, send islands back and lay whole roads, rivers and lakes in one
// step, within `limits`. A board in play whose own searches fail within a share of the work is
// won by the moves that turn it into a winning board found from the level start.
SolverResult Solve(const SolverLevel& level, const SolverLimits& limits = {});

// `Solve` taken a piece at a time, for a caller that must not wait for all of it at once (a game
// frame): each `Advance` does a bounded share of the work.
class SolverRun {
 public:
  SolverRun(SolverLevel level, const SolverLimits& limits = {});
  ~SolverRun();
  SolverRun(SolverRun&&) noexcept;
  SolverRun& operator=(SolverRun&&) noexcept;

  // Works on until about `evaluations` more boards have been evaluated (the board being expanded
  // is finished) or the search ends; true once it has ended.
  bool Advance(int64_t evaluations);
  // True once the search has ended.
  bool Done() const;
  // Boards evaluated so far.
  int64_t Evaluations() const;
  // What `Solve` gives; complete once `Done()`.
  const SolverResult& Result() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tl::rules
