#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "island_board.h"

namespace tl {
namespace {

using rules::IslandType;

struct Placed {
  IslandType type;
  int32_t q;
  int32_t r;
};

// A few islands placed by hand and the production the pass gives the first of them.
struct PassCase {
  const char* what;
  std::vector<Placed> islands;
  int32_t production;
};

const PassCase kCases[] = {
    {"crops beside a river a mountain feeds",
     {{IslandType::Crops, 0, 0}, {IslandType::River, 1, 0}, {IslandType::Mountain, 2, 0}},
     1},
    {"crops beside a river nothing feeds",
     {{IslandType::Crops, 0, 0}, {IslandType::River, 1, 0}, {IslandType::Forest, 2, 0}},
     0},
    {"a lodge beside a forest a fed river grows",
     {{IslandType::Lodge, 0, 0},
      {IslandType::Forest, 1, 0},
      {IslandType::River, 2, 0},
      {IslandType::Mountain, 3, 0}},
     1},
    {"a lodge beside a forest no river reaches",
     {{IslandType::Lodge, 0, 0}, {IslandType::Forest, 1, 0}, {IslandType::Mountain, 2, 0}},
     0},
    {"a fisher by a lake of three fed rivers",
     {{IslandType::Fisher, 0, 0},
      {IslandType::River, 1, 0},
      {IslandType::River, 0, 1},
      {IslandType::River, 1, 1},
      {IslandType::Mountain, 2, 0}},
     1},
    {"a fisher by three fed rivers in a row, no lake",
     {{IslandType::Fisher, 0, 0},
      {IslandType::River, 1, 0},
      {IslandType::River, 2, 0},
      {IslandType::River, 3, 0},
      {IslandType::Mountain, 1, -1}},
     0},
    {"a mine between two mountains, rocks on a third side",
     {{IslandType::Mine, 0, 0},
      {IslandType::Mountain, 1, 0},
      {IslandType::Mountain, -1, 0},
      {IslandType::Rocks, 0, 1}},
     2},
    {"a village beside the city and a path on a workshop's road",
     {{IslandType::Village, 0, 0},
      {IslandType::City, 1, 0},
      {IslandType::Path, -1, 0},
      {IslandType::Crops, -2, 0}},
     2},
    {"a village beside a lone path and a lone village",
     {{IslandType::Village, 0, 0}, {IslandType::Path, 1, 0}, {IslandType::Village, -1, 0}},
     0},
    {"a forest beside a fed river produces nothing",
     {{IslandType::Forest, 0, 0}, {IslandType::River, 1, 0}, {IslandType::Mountain, 2, 0}},
     0},
};

TEST(BoardPass, ThePassCountsWhatFeedsEachIsland) {
  for (const PassCase& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::IslandBoard board;
    std::vector<Island*> islands;
    for (const Placed& p : c.islands) islands.push_back(&board.Place(p.type, p.q, p.r));
    board.Evaluate();
    EXPECT_EQ(islands.front()->production, c.production);
  }
}

TEST(BoardPass, ThePassWritesTheChainFlagsAndLinksOnTheIslands) {
  testing::IslandBoard board;
  Island& mountain = board.Place(IslandType::Mountain, -2, 0);
  Island& river = board.Place(IslandType::River, -1, 0);
  Island& forest = board.Place(IslandType::Forest, 0, 0);
  Island& lone = board.Place(IslandType::River, 3, 0);
  board.Evaluate();
  EXPECT_TRUE(mountain.isMountainConnected);
  EXPECT_TRUE(river.isMountainConnected);
  EXPECT_FALSE(lone.isMountainConnected);
  EXPECT_TRUE(forest.isRiverConnected);
  ASSERT_TRUE(forest.neighbourIslands);
  size_t besideForest = 0;
  for (const Ref<Island>& n : *forest.neighbourIslands) besideForest += n.get() == &river;
  EXPECT_EQ(besideForest, 1u);

  // A lifted island links to nothing and the chain behind it breaks.
  board.Lift(river);
  EXPECT_FALSE(forest.isRiverConnected);
  EXPECT_FALSE(river.isMountainConnected);
}

TEST(BoardPass, AProducingWorkshopIsHandedItsShortestRoadToTheCity) {
  testing::IslandBoard board;
  Island& mine = board.Place(IslandType::Mine, 0, 0);
  board.Place(IslandType::Mountain, 0, 1);
  Island& near = board.Place(IslandType::Path, 1, -1);
  Island& city = board.Place(IslandType::City, 2, -1);
  // A longer way round to the same city.
  board.Place(IslandType::Path, -1, 0);
  board.Place(IslandType::Path, -1, -1);
  board.Place(IslandType::Path, 0, -2);
  board.Place(IslandType::Path, 1, -2);
  Island& idle = board.Place(IslandType::Crops, -3, 3);
  board.Evaluate();
  ASSERT_TRUE(mine.isProducing);
  ASSERT_TRUE(mine.currentCityPath);
  std::vector<const Island*> route;
  for (const Ref<Island>& step : *mine.currentCityPath) route.push_back(step.get());
  EXPECT_EQ(route, (std::vector<const Island*>{&near, &city}));
  EXPECT_EQ(mine.currentProduction, 1);
  // Unfed and without a road: no route.
  EXPECT_FALSE(idle.isProducing);
  EXPECT_TRUE(!idle.currentCityPath || idle.currentCityPath->empty());
}

}  // namespace
}  // namespace tl
