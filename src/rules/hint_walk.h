#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/layout_totals.h"
#include "rules/solver.h"
#include "rules/solver_layout.h"

namespace tl::rules {

// The plan behind a level's hints and the board it stands on. The plan is kept while the player
// follows it, so that hint after hint wins with one move fewer each time; when the board leaves
// it, the new plan leads to a winning board near the old one that keeps what the player did
// wherever the win allows. The plan depends only on the level start, the list it began with and
// the moves made, so every caller that walks the same moves gives the same hints.
class HintWalk {
 public:
  // Starts on the board of `start` with `plan`, a list meant to win it from there. A list that
  // does not (or none) is replaced by what the solver finds within `limits`.
  HintWalk(SolverLevel start, const std::vector<Move>& plan, const SolverLimits& limits = {});

  // Makes `move` on the board and keeps or renews the plan; false, with nothing changed, when the
  // player could not make it or the board is already won (the level has ended).
  bool Take(const Move& move);

  // The board as it stands.
  const SolverLevel& Board() const { return board_; }
  // True when the board meets every requirement.
  bool Won() const { return won_; }
  // The moves from the board to a win, the next one first; empty once won, or when the solver
  // found no win.
  const std::vector<Move>& Plan() const { return plan_; }
  // Boards evaluated for the plans so far.
  int64_t Evaluations() const { return evaluations_; }
  // The moves taken so far, in order, as `Take` made them.
  const std::vector<Move>& Taken() const { return taken_; }
  // Returns to where the walk stood after the first `count` moves it took (all of them when it
  // took fewer): board, plan and evaluations as if only those had been taken, at no cost.
  void Back(size_t count);

 private:
  // What the walk holds after each move it took, for `Back`.
  struct Point {
    std::vector<IslandType> cells;
    std::array<int32_t, kPaletteCount> stock = {};
    bool won = false;
    std::vector<Move> plan;
    std::optional<solving::Layout> goal;
    int64_t evaluations = 0;
  };

  // Keeps where the walk stands now as the point after its last move.
  void Keep();
  // The layout after `moves` from the board, or nothing when one cannot be made.
  std::optional<solving::Layout> Played(const std::vector<Move>& moves) const;
  // True when the board of `layout` meets every requirement.
  bool Wins(const solving::Layout& layout);
  // Takes `moves` as the plan when they can be made and win; false otherwise.
  bool Adopt(std::vector<Move> moves);
  // A new plan for the board after `made` left the old one.
  void Replan(const Move& made);
  // The plan the solver finds from the board, or none.
  void Search();
  // The moves that turn the board into `goal`, cut at the win; nothing when they cannot be made.
  std::optional<std::vector<Move>> MovesTo(const solving::Layout& goal) const;
  // Winning boards like `goal` with the island on `cell` as it stands on the board now.
  std::vector<solving::Layout> Keeping(const solving::Layout& goal, size_t cell) const;

  SolverLevel board_;
  SolverLimits limits_;
  bool won_ = false;
  std::vector<Move> plan_;
  // The board the plan ends on.
  std::optional<solving::Layout> goal_;
  int64_t evaluations_ = 0;
  std::vector<Move> taken_;
  // One point per move taken and one for the start.
  std::vector<Point> points_;
  // The rules core the walk's boards are evaluated on.
  solving::LayoutTotals totals_;
};

}  // namespace tl::rules
