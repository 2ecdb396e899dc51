#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/links.h"

namespace tl::rules {

// The road state of one island after the city route search; all empty for non-workshops.
struct CityRoute {
  // At least one road of road-carrying islands leads from the workshop to a city.
  bool hasCityPath = false;
  // `hasCityPath` and a production of at least 1.
  bool isProducing = false;
  // While producing: the chosen route, from the workshop's neighbour to the city; else empty.
  std::vector<int32_t> currentCityPath;
};

// The road state of every island, in list order, given every island's production. A route
// passes only road-carrying islands, ends at the first city it reaches and never returns to its
// workshop; of the shortest ones, the first found trying neighbours in slot order is chosen.
std::vector<CityRoute> FindCityRoutes(const BoardSnapshot& board,
                                      std::span<const IslandLinks> links,
                                      std::span<const int32_t> production);

}  // namespace tl::rules
