#include "rules/city_route.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tl::rules {
namespace {

bool CarriesRoad(const SnapshotIsland& island) {
  return island.isPath || island.isBridge;
}

bool IsRouteEnd(const SnapshotIsland& island) {
  return CarriesRoad(island) && island.type == IslandType::City;
}

// Whether a route may step from island `from` onto `to`: only road-carrying islands that are not
// cities step on, since a route ends at its first city.
bool StepsOn(const BoardSnapshot& board, size_t from, int32_t to) {
  return to != kEmptySlot && CarriesRoad(board.islands[from]) &&
         board.islands[from].type != IslandType::City &&
         CarriesRoad(board.islands[static_cast<size_t>(to)]);
}

// Walks from `from` down the step counts, taking the lowest slot at every step: the first
// shortest route in slot order. A depth-first search of every route that tries slots in order
// and stops at each city it meets collects that same route first among the shortest ones.
// `steps` must not route through `from`.
void WalkDown(std::span<const IslandLinks> links, std::span<const int32_t> steps, size_t from,
              std::vector<int32_t>& route) {
  route.clear();
  // Only road-carrying islands have step counts, so the first step needs no other test.
  int32_t need = std::numeric_limits<int32_t>::max();
  for (int32_t n : links[from].neighbourIslands) {
    if (n != kEmptySlot && steps[static_cast<size_t>(n)] >= 0) {
      need = std::min(need, steps[static_cast<size_t>(n)]);
    }
  }
  if (need == std::numeric_limits<int32_t>::max()) return;
  size_t at = from;
  for (;;) {
    const SideSlots& around = links[at].neighbourIslands;
    const auto next = std::find_if(around.begin(), around.end(), [&](int32_t n) {
      return n != kEmptySlot && steps[static_cast<size_t>(n)] == need;
    });
    route.push_back(*next);
    if (need == 0) return;
    at = static_cast<size_t>(*next);
    --need;
  }
}

}  // namespace

std::vector<CityRoute> FindCityRoutes(const BoardSnapshot& board,
                                      std::span<const IslandLinks> links,
                                      std::span<const int32_t> production) {
  std::vector<CityRoute> routes;
  CityRouter().Find(board, links, production, routes);
  return routes;
}

void CityRouter::ReverseRoads(const BoardSnapshot& board, std::span<const IslandLinks> links) {
  const auto stepsOn = [&](size_t from, int32_t to) { return StepsOn(board, from, to); };
  first_.assign(board.islands.size() + 1, 0);
  for (size_t p = 0; p < links.size(); ++p) {
    for (int32_t v : links[p].neighbourIslands) {
      if (stepsOn(p, v)) ++first_[static_cast<size_t>(v) + 1];
    }
  }
  for (size_t v = 1; v < first_.size(); ++v) first_[v] += first_[v - 1];
  from_.resize(static_cast<size_t>(first_.back()));
  fill_.assign(first_.begin(), first_.end() - 1);
  for (size_t p = 0; p < links.size(); ++p) {
    for (int32_t v : links[p].neighbourIslands) {
      if (stepsOn(p, v))
        from_[static_cast<size_t>(fill_[static_cast<size_t>(v)]++)] = static_cast<int32_t>(p);
    }
  }
}

// Road steps from every island to the nearest city (-1: none), never passing `excluded`;
// `into(v, visit)` calls `visit(p)` for every island p that steps onto v.
template <typename Into>
void CityRouter::StepsToCity(const BoardSnapshot& board, int32_t excluded, Into into,
                             std::vector<int32_t>& steps) {
  const size_t count = board.islands.size();
  steps.assign(count, -1);
  queue_.clear();
  for (size_t i = 0; i < count; ++i) {
    if (static_cast<int32_t>(i) != excluded && IsRouteEnd(board.islands[i])) {
      steps[i] = 0;
      queue_.push_back(static_cast<int32_t>(i));
    }
  }
  for (size_t next = 0; next < queue_.size(); ++next) {
    const auto v = static_cast<size_t>(queue_[next]);
    into(v, [&](int32_t p) {
      if (p == excluded || steps[static_cast<size_t>(p)] >= 0) return;
      steps[static_cast<size_t>(p)] = steps[v] + 1;
      queue_.push_back(p);
    });
  }
}

void CityRouter::Find(const BoardSnapshot& board, std::span<const IslandLinks> links,
                      std::span<const int32_t> production, std::vector<CityRoute>& routes,
                      bool mutual) {
  const size_t count = board.islands.size();
  routes.resize(count);
  const bool anyWorkshop =
      std::any_of(board.islands.begin(), board.islands.end(),
                  [](const SnapshotIsland& island) { return island.isWorkshop; });
  if (!anyWorkshop) {
    for (CityRoute& out : routes) out = CityRoute{};
    return;
  }
  const auto backwards = [&](size_t v, auto visit) {
    for (auto k = static_cast<size_t>(first_[v]); k < static_cast<size_t>(first_[v + 1]); ++k)
      visit(from_[k]);
  };
  const auto across = [&](size_t v, auto visit) {
    for (int32_t p : links[v].neighbourIslands) {
      if (p != kEmptySlot && StepsOn(board, static_cast<size_t>(p), static_cast<int32_t>(v)))
        visit(p);
    }
  };
  const auto stepsToCity = [&](int32_t excluded, std::vector<int32_t>& steps) {
    if (mutual) {
      StepsToCity(board, excluded, across, steps);
    } else {
      StepsToCity(board, excluded, backwards, steps);
    }
  };
  if (!mutual) ReverseRoads(board, links);
  // One count serves every workshop that is not itself a city: a shortest route from it never
  // comes back to it, so routing others through it changes none of its own step counts.
  stepsToCity(kEmptySlot, steps_);
  for (size_t i = 0; i < count; ++i) {
    const SnapshotIsland& island = board.islands[i];
    CityRoute& out = routes[i];
    out.currentCityPath.clear();
    out.hasCityPath = false;
    out.isProducing = false;
    if (!island.isWorkshop) continue;
    // A workshop flagged on a city island must not count itself as the route's end.
    if (island.type == IslandType::City) {
      stepsToCity(static_cast<int32_t>(i), stepsAvoiding_);
      WalkDown(links, stepsAvoiding_, i, out.currentCityPath);
    } else {
      WalkDown(links, steps_, i, out.currentCityPath);
    }
    out.hasCityPath = !out.currentCityPath.empty();
    out.isProducing = out.hasCityPath && production[i] >= 1;
    if (!out.isProducing) out.currentCityPath.clear();
  }
}

}  // namespace tl::rules
