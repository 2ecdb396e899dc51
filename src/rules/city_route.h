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

// `FindCityRoutes` for pass after pass: keeps its working storage and the routes' own, so a pass
// allocates nothing once it has seen a board of its size and routes of their length.
class CityRouter {
 public:
  // Fills `routes` with exactly what `FindCityRoutes(board, links, production)` gives. `mutual`
  // says that every first-ring link has its way back (b is beside a exactly when a is beside b),
  // which spares reading the links backwards.
  void Find(const BoardSnapshot& board, std::span<const IslandLinks> links,
            std::span<const int32_t> production, std::vector<CityRoute>& routes,
            bool mutual = false);

 private:
  void ReverseRoads(const BoardSnapshot& board, std::span<const IslandLinks> links);
  template <typename Into>
  void StepsToCity(const BoardSnapshot& board, int32_t excluded, Into into,
                   std::vector<int32_t>& steps);

  // The road links read backwards: the islands that step onto island v are
  // `from_[first_[v] .. first_[v + 1])`.
  std::vector<int32_t> first_;
  std::vector<int32_t> fill_;
  std::vector<int32_t> from_;
  // Road steps to the nearest city from every island, and the same never passing one island.
  std::vector<int32_t> steps_;
  std::vector<int32_t> stepsAvoiding_;
  std::vector<int32_t> queue_;
};

}  // namespace tl::rules
