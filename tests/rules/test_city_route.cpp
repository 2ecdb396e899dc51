/*
 * Checks which way a workshop's goods take to the city, and that the choice between equal routes
 * is fixed. Each row builds a small board, runs the full Evaluate and compares the road state of
 * island 0, then makes sure that islands which are no workshops have none. The last test calls
 * FindCityRoutes directly with production figures of its own, to reach a state the island types
 * cannot give.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_fixture.h"
#include "rules/evaluate.h"

namespace tl::rules {
namespace {

using enum IslandType;
using test::SmallBoard;
using test::Stand;

struct Case {
  const char* name;
  BoardSnapshot board;  // island 0 is the workshop under test
  // Independent of production: a workshop that makes nothing can still have a road to the city.
  bool hasCityPath;
  bool isProducing;
  // Island indices from the first step to the city, without the workshop itself; empty when the
  // workshop is not producing, even if a road exists.
  std::vector<int32_t> route;
};

// Island 0 is a mine at (0, 0), fed by a mountain on side 3 unless a case says otherwise.
TEST(CityRouteTest, TheFirstShortestRouteInSlotOrderWins) {
  // Ties go by side slot, not by list order: with paths at (1, 0) as island 2 and (0, 1) as island
  // 3, the route is {3, 4}, because (0, 1) is slot 0 and (1, 0) is slot 1. Length comes first,
  // though: {6, 7} leaves by slot 1 and takes two steps, beating the four steps 2, 3, 4, 5 that
  // leave by slot 0.
  const Case cases[] = {
      {"next to the city",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {City, 0, 1}}),
       true,
       true,
       {2}},
      {"two equal first steps: the lower slot",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {Path, 1, 0}, {Path, 0, 1}, {City, 1, 1}}),
       true,
       true,
       {3, 4}},
      {"two equal later steps: the lower slot there",
       SmallBoard({{Mine, 0, 0},
                   {Mountain, 0, -1},
                   {Path, 0, 1},
                   {Path, 1, 1},
                   {Path, 0, 2},
                   {City, 1, 2}}),
       true,
       true,
       {2, 4, 5}},
      {"a shorter route beats a lower slot",
       SmallBoard({{Mine, 0, 0},
                   {Mountain, 0, -1},
                   {Path, 0, 1},
                   {Path, -1, 2},
                   {Path, -1, 3},
                   {City, 0, 3},
                   {Path, 1, 0},
                   {City, 2, 0}}),
       true,
       true,
       {6, 7}},
      {"with two cities the route ends at the first one",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {Path, 0, 1}, {City, 0, 2}, {City, 0, 3}}),
       true,
       true,
       {2, 3}},
      {"through another workshop",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {Crops, 0, 1}, {City, 0, 2}}),
       true,
       true,
       {2, 3}},
      {"over a bridge",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {None, 0, 1, Stand::Bridge}, {City, 0, 2}}),
       true,
       true,
       {2, 3}},
      {"a route but no production", SmallBoard({{Mine, 0, 0}, {City, 0, 1}}), true, false, {}},
      {"a river is no road",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {River, 0, 1}, {City, 0, 2}}),
       false,
       false,
       {}},
      {"a village is no road",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {Village, 0, 1}, {City, 0, 2}}),
       false,
       false,
       {}},
      {"a held path breaks the road",
       SmallBoard({{Mine, 0, 0}, {Mountain, 0, -1}, {Path, 0, 1, Stand::Held}, {City, 0, 2}}),
       false,
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Evaluation result = Evaluate(c.board);
    // Refers into `result`, which has to outlive it within this iteration.
    const CityRoute& route = result.routes[0];
    EXPECT_EQ(route.hasCityPath, c.hasCityPath);
    EXPECT_EQ(route.isProducing, c.isProducing);
    EXPECT_EQ(route.currentCityPath, c.route);
    // Islands that are not workshops are left without any road state.
    for (size_t i = 1; i < c.board.islands.size(); ++i) {
      // Other workshops may have a route of their own, like the crops in the "through another
      // workshop" row, so they are left out here.
      if (c.board.islands[i].isWorkshop) continue;
      EXPECT_FALSE(result.routes[i].hasCityPath) << i;
      EXPECT_FALSE(result.routes[i].isProducing) << i;
      EXPECT_TRUE(result.routes[i].currentCityPath.empty()) << i;
    }
  }
}

TEST(CityRouteTest, AWorkshopOnACityIslandRoutesToAnotherCity) {
  // Only reachable by flags no type gives, but the route must still never end where it starts.
  BoardSnapshot board = SmallBoard({{City, 0, 0}, {Path, 0, 1}, {City, 0, 2}});
  board.islands[0].isWorkshop = true;
  // Island 0 needs a production above zero, or its route would be left empty as in the "a route
  // but no production" row.
  const std::vector<int32_t> production = {1, 0, 0};
  const std::vector<CityRoute> routes = FindCityRoutes(board, LinkNeighbours(board), production);
  // The start is itself a city, so a search that accepted it would finish without a step; the
  // route has to go over path 1 to city 2.
  EXPECT_EQ(routes[0].currentCityPath, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace tl::rules
