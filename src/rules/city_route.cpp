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

// The road links read backwards: for each island, the road islands that can step onto it.
// Only road-carrying islands that are not cities step on, since a route ends at its first city.
class ReverseRoads {
 public:
  ReverseRoads(const BoardSnapshot& board, std::span<const IslandLinks> links)
      : first_(board.islands.size() + 1, 0) {
    const auto stepsOn = [&](size_t from, int32_t to) {
      return to != kEmptySlot && CarriesRoad(board.islands[from]) &&
             board.islands[from].type != IslandType::City &&
             CarriesRoad(board.islands[static_cast<size_t>(to)]);
    };
    for (size_t p = 0; p < links.size(); ++p) {
      for (int32_t v : links[p].neighbourIslands) {
        if (stepsOn(p, v)) ++first_[static_cast<size_t>(v) + 1];
      }
    }
    for (size_t v = 1; v < first_.size(); ++v) first_[v] += first_[v - 1];
    from_.resize(first_.back());
    std::vector<int32_t> fill(first_.begin(), first_.end() - 1);
    for (size_t p = 0; p < links.size(); ++p) {
      for (int32_t v : links[p].neighbourIslands) {
        if (stepsOn(p, v)) from_[fill[static_cast<size_t>(v)]++] = static_cast<int32_t>(p);
      }
    }
  }

  // The islands that step onto `island`.
  std::span<const int32_t> Into(int32_t island) const {
    const auto v = static_cast<size_t>(island);
    return std::span<const int32_t>(from_).subspan(first_[v], first_[v + 1] - first_[v]);
  }

 private:
  std::vector<int32_t> first_;
  std::vector<int32_t> from_;
};

// Road steps from every island to the nearest city (-1: none), never passing `excluded`.
std::vector<int32_t> StepsToCity(const BoardSnapshot& board, const ReverseRoads& reverse,
                                 int32_t excluded) {
  const size_t count = board.islands.size();
  std::vector<int32_t> steps(count, -1);
  std::vector<int32_t> queue;
  queue.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (static_cast<int32_t>(i) != excluded && IsRouteEnd(board.islands[i])) {
      steps[i] = 0;
      queue.push_back(static_cast<int32_t>(i));
    }
  }
  for (size_t next = 0; next < queue.size(); ++next) {
    const int32_t v = queue[next];
    for (int32_t p : reverse.Into(v)) {
      if (p == excluded || steps[static_cast<size_t>(p)] >= 0) continue;
      steps[static_cast<size_t>(p)] = steps[static_cast<size_t>(v)] + 1;
      queue.push_back(p);
    }
  }
  return steps;
}

// Walks from `from` down the step counts, taking the lowest slot at every step: the first
// shortest route in slot order. A depth-first search of every route that tries slots in order
// and stops at each city it meets collects that same route first among the shortest ones.
// `steps` must not route through `from`.
std::vector<int32_t> WalkDown(std::span<const IslandLinks> links, std::span<const int32_t> steps,
                              size_t from) {
  // Only road-carrying islands have step counts, so the first step needs no other test.
  int32_t need = std::numeric_limits<int32_t>::max();
  for (int32_t n : links[from].neighbourIslands) {
    if (n != kEmptySlot && steps[static_cast<size_t>(n)] >= 0) {
      need = std::min(need, steps[static_cast<size_t>(n)]);
    }
  }
  std::vector<int32_t> route;
  if (need == std::numeric_limits<int32_t>::max()) return route;
  route.reserve(static_cast<size_t>(need) + 1);
  size_t at = from;
  for (;;) {
    const SideSlots& around = links[at].neighbourIslands;
    const auto next = std::find_if(around.begin(), around.end(), [&](int32_t n) {
      return n != kEmptySlot && steps[static_cast<size_t>(n)] == need;
    });
    route.push_back(*next);
    if (need == 0) return route;
    at = static_cast<size_t>(*next);
    --need;
  }
}

}  // namespace

std::vector<CityRoute> FindCityRoutes(const BoardSnapshot& board,
                                      std::span<const IslandLinks> links,
                                      std::span<const int32_t> production) {
  const size_t count = board.islands.size();
  std::vector<CityRoute> routes(count);
  const ReverseRoads reverse(board, links);
  // One count serves every workshop that is not itself a city: a shortest route from it never
  // comes back to it, so routing others through it changes none of its own step counts.
  const std::vector<int32_t> steps = StepsToCity(board, reverse, kEmptySlot);
  for (size_t i = 0; i < count; ++i) {
    const SnapshotIsland& island = board.islands[i];
    if (!island.isWorkshop) continue;
    // A workshop flagged on a city island must not count itself as the route's end.
    std::vector<int32_t> route =
        island.type == IslandType::City
            ? WalkDown(links, StepsToCity(board, reverse, static_cast<int32_t>(i)), i)
            : WalkDown(links, steps, i);
    CityRoute& out = routes[i];
    out.hasCityPath = !route.empty();
    out.isProducing = out.hasCityPath && production[i] >= 1;
    if (out.isProducing) out.currentCityPath = std::move(route);
  }
  return routes;
}

}  // namespace tl::rules
