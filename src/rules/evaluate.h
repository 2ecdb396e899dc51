#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/chains.h"
#include "rules/city_route.h"
#include "rules/links.h"

namespace tl::rules {

// The outcome of one evaluation pass: one entry per island in list order in each list.
struct Evaluation {
  std::vector<IslandLinks> links;
  std::vector<IslandChains> chains;
  std::vector<int32_t> production;
  std::vector<CityRoute> routes;
  // Village production of every village; workshop production of producing workshops by type.
  std::array<int32_t, kTotalCount> totals = {};
};

// Runs the rules in the pass's order: links, chains, production, city routes, totals.
Evaluation Evaluate(const BoardSnapshot& board);

// `Evaluate` for pass after pass, as the solver and the evaluation pass make them: the cells'
// part of the links is worked out once per set of tiles and all storage is kept, so a pass on a
// board of a size seen before allocates nothing.
class RulesCore {
 public:
  // Evaluates `board`; the result stays valid until the next call.
  const Evaluation& Evaluate(const BoardSnapshot& board);

 private:
  friend Evaluation Evaluate(const BoardSnapshot& board);

  NeighbourLinker linker_;
  ChainFinder chainFinder_;
  CityRouter router_;
  Evaluation result_;
};

// The five totals of `board` from its islands' production and road state.
std::array<int32_t, kTotalCount> SumTotals(const BoardSnapshot& board,
                                           std::span<const int32_t> production,
                                           std::span<const CityRoute> routes);

}  // namespace tl::rules
