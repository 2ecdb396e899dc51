#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rules/evaluate.h"
#include "rules/solver.h"
#include "rules/solver_layout.h"

namespace tl::rules::solving {

// How far a board is from winning, in four parts: the summed shortfall of the five totals;
// the same with every workshop counted as if it had its road; the same again with every river,
// forest, road and village counted as joined to what feeds it; and the number of islands still
// missing between the islands that would feed a short total and their sources. Each later part
// shows progress while a move does not yet change the earlier ones.
struct Score {
  int32_t shortfall = 0;
  int32_t unroutedShortfall = 0;
  int32_t relaxedShortfall = 0;
  int32_t missing = 0;
  std::array<int32_t, kTotalCount> totals = {};

  std::array<int32_t, 4> Parts() const {
    return {shortfall, unroutedShortfall, relaxedShortfall, missing};
  }
};

// The summed amounts by which `totals` fall short of `requirements`.
int32_t Shortfall(const std::array<int32_t, kTotalCount>& totals,
                  const std::array<int32_t, kTotalCount>& requirements);

// The total a workshop type adds to, or nothing for other types.
std::optional<TotalRow> WorkshopRow(IslandType type);

// Scores layouts of one level through the rules core, reusing one snapshot.
class Scorer {
 public:
  explicit Scorer(const SolverLevel& level);

  // The board cells around each cell of the level.
  const CellRing& around() const { return around_; }

  // Scores the board with `cells` on the level's cells.
  Score Evaluate(const std::vector<IslandType>& cells);

  // Boards scored so far.
  int64_t evaluations() const { return evaluations_; }

 private:
  // Stands for "no way through" in the distance maps.
  static constexpr int32_t kFar = 12;

  // For each of `targets`, the fewest islands to add on free cells so that it joins a source
  // cell through cells that `carries` (cost 0) and free cells (cost 1 each), into `distance`;
  // other cells' entries may be left unfinished.
  template <typename Source, typename Carries>
  void Distances(const std::vector<IslandType>& cells, std::span<const int32_t> targets,
                 Source source, Carries carries, std::vector<int32_t>& distance);

  // The islands still missing between the islands that would feed a short total and their
  // sources (the score's last part).
  int32_t Missing(const std::vector<IslandType>& cells, const std::vector<IslandLinks>& links,
                  const std::vector<IslandChains>& chains, const std::vector<int32_t>& fed,
                  const std::vector<CityRoute>& routes);

  const SolverLevel& level_;
  CellRing around_;
  BoardSnapshot board_;
  RulesCore core_;
  // The chain flags with every feed joined, and the production they give, for the last layout.
  std::vector<IslandChains> joined_;
  std::vector<int32_t> fed_;
  // The distance maps of `Missing`, the cells it reads each at, and the cells still to take at
  // each distance.
  std::vector<int32_t> toMountain_;
  std::vector<int32_t> toFedRiver_;
  std::vector<int32_t> toCity_;
  std::vector<int32_t> mountainCells_;
  std::vector<int32_t> fedRiverCells_;
  std::vector<int32_t> cityCells_;
  std::array<std::vector<int32_t>, kFar + 1> rounds_;
  // Island index on each cell (or `kEmptySlot`) and cell of each island, for the last layout.
  std::vector<int32_t> islandAt_;
  std::vector<size_t> cellOf_;
  int64_t evaluations_ = 0;
};
}  // namespace tl::rules::solving
