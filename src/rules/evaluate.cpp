#include "rules/evaluate.h"

#include "rules/production.h"

namespace tl::rules {

Evaluation Evaluate(const BoardSnapshot& board) {
  Evaluation result;
  result.links = LinkNeighbours(board);
  result.chains = FindChains(board, result.links);
  result.production = CountAllProduction(board, result.links, result.chains);
  result.routes = FindCityRoutes(board, result.links, result.production);
  result.totals = SumTotals(board, result.production, result.routes);
  return result;
}

std::array<int32_t, 5> SumTotals(const BoardSnapshot& board, std::span<const int32_t> production,
                                 std::span<const CityRoute> routes) {
  std::array<int32_t, 5> totals = {};
  for (size_t i = 0; i < board.islands.size(); ++i) {
    const auto add = [&](TotalRow row) {
      if (routes[i].isProducing) totals[row] += production[i];
    };
    switch (board.islands[i].type) {
      case IslandType::Village:
        totals[kVillageTotal] += production[i];
        break;
      case IslandType::Crops:
        add(kCropsTotal);
        break;
      case IslandType::Lodge:
        add(kLodgeTotal);
        break;
      case IslandType::Fisher:
        add(kFisherTotal);
        break;
      case IslandType::Mine:
        add(kMineTotal);
        break;
      default:
        break;
    }
  }
  return totals;
}

}  // namespace tl::rules
