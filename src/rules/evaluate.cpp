#include "rules/evaluate.h"

#include "rules/production.h"

#include <utility>

namespace tl::rules {

Evaluation Evaluate(const BoardSnapshot& board) {
  RulesCore core;
  core.Evaluate(board);
  // The core is not used again: its result is handed over rather than copied.
  return std::move(core.result_);
}

const Evaluation& RulesCore::Evaluate(const BoardSnapshot& board) {
  linker_.Link(board, result_.links);
  chainFinder_.Find(board, result_.links, result_.chains, linker_.FirstRingMutual());
  CountAllProduction(board, result_.links, result_.chains, result_.production);
  router_.Find(board, result_.links, result_.production, result_.routes, linker_.FirstRingMutual());
  result_.totals = SumTotals(board, result_.production, result_.routes);
  return result_;
}

std::array<int32_t, kTotalCount> SumTotals(const BoardSnapshot& board,
                                           std::span<const int32_t> production,
                                           std::span<const CityRoute> routes) {
  std::array<int32_t, kTotalCount> totals = {};
  for (size_t i = 0; i < board.islands.size(); ++i) {
    // Villages count as they stand; workshops only while their goods reach the city.
    const IslandTypeInfo& info = InfoOf(board.islands[i].type);
    if (info.total && (!info.isWorkshop || routes[i].isProducing))
      totals[*info.total] += production[i];
  }
  return totals;
}

}  // namespace tl::rules
