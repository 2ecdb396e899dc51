/*
 * Checks which production islands count as working after a board pass, the route to the city they
 * store, and the effects that announce a change. Each test places islands by axial (q, r) on its
 * own ScreenBoard and runs Evaluate before reading the island's fields and the popups under its
 * object. Lift is followed directly by expectations, with no Evaluate between. Effects expire only
 * as frames run, so tests that call no Frame can count every popup raised so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/hex_tile.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/island.h"
#include "screen_board.h"

namespace tl::test {
namespace {

// The names of the islands on a route.
std::vector<std::string> Names(const SharedIslands& route) {
  std::vector<std::string> names;
  // A null route gives the same empty result as an empty one, so tests that care about the
  // difference look at the pointer itself. A null entry becomes "", which keeps the number of
  // steps visible.
  if (route)
    for (const Ref<Island>& island : *route) names.push_back(island ? island->object().name() : "");
  return names;
}

// The texts of the production popups standing on `island`, oldest first.
std::vector<std::string> PopupTexts(const Island& island) {
  std::vector<std::string> texts;
  for (const auto& child : island.object().children())
    if (child->name() == island.populObject->name())
      texts.push_back(child->GetInChild<Text3D>(true)->text);
  return texts;
}

TEST(CityPaths, WorkshopNextToTheCityStartsProducingOnce) {
  ScreenBoard board;
  Island& mine = board.Place("mine", 0, 0);
  Island& city = board.Place("city", 0, -1);  // side 3
  board.Place("mountain", 1, -1);             // side 2
  board.Evaluate();

  EXPECT_TRUE(mine.isProducing);
  EXPECT_EQ(Names(mine.currentCityPath), std::vector<std::string>{city.object().name()});
  EXPECT_EQ(mine.currentProduction, 1);
  EXPECT_TRUE(mine.mineObject->Child("Chimney")->shownSelf());
  EXPECT_EQ(CopiesBelow(mine.object(), *mine.poofParticle), 1u);
  EXPECT_EQ(board.PowerUps(), 1u);
  EXPECT_EQ(PopupTexts(mine), std::vector<std::string>{"1"});
  const Object& popup = *mine.object().Find(mine.populObject->name());
  EXPECT_TRUE(popup.Find("Popup/Sprite/mine")->shownSelf());
  EXPECT_FALSE(popup.Find("Popup/Sprite/crops")->shownSelf());

  // Nothing changed: the same route list, no new poof, sound or popup.
  const SharedIslands route = mine.currentCityPath;
  // A second pass over an unchanged board must be silent, otherwise effects would pile up with
  // each pass.
  board.Evaluate();
  EXPECT_EQ(mine.currentCityPath, route);
  EXPECT_EQ(CopiesBelow(mine.object(), *mine.poofParticle), 1u);
  EXPECT_EQ(board.PowerUps(), 1u);
  EXPECT_EQ(PopupTexts(mine).size(), 1u);

  // The effects go after their time.
  for (int frame = 0; frame < 5 * 60 + 2; ++frame) board.Frame();
  EXPECT_EQ(CopiesBelow(mine.object(), *mine.poofParticle), 0u);
  EXPECT_TRUE(PopupTexts(mine).empty());
}

TEST(CityPaths, PopupShowsTheNewTotalOnARiseAndTheChangeOnAStop) {
  ScreenBoard board;
  Island& mine = board.Place("mine", 0, 0);
  Island& city = board.Place("city", 0, -1);
  board.Place("mountain", 0, 1);
  board.Place("mountain", 1, 0);
  board.Evaluate();
  // Two mountains touch the mine, at (0, 1) and (1, 0), so the first pass goes from 0 to 2.
  EXPECT_EQ(PopupTexts(mine).back(), "2");

  board.Place("mountain", 1, -1);
  board.Evaluate();  // 2 -> 3
  EXPECT_EQ(PopupTexts(mine).back(), "3");
  board.Place("mountain", -1, 1);
  board.Evaluate();  // 3 -> 4
  EXPECT_EQ(PopupTexts(mine).back(), "4");

  board.Lift(city);  // no road: stops with 4
  EXPECT_EQ(PopupTexts(mine).back(), "-4");
  EXPECT_EQ(mine.currentProduction, 0);
  // Only currentProduction drops to 0 without a road; production still holds what the neighbours
  // would yield.
  EXPECT_EQ(mine.production, 4);
  // One popup per change: "2", "3", "4" and "-4".
  EXPECT_EQ(PopupTexts(mine).size(), 4u);
}

TEST(CityPaths, FallOfTwoShowsMinusTwo) {
  ScreenBoard board;
  Island& mine = board.Place("mine", 0, 0);
  board.Place("city", 0, -1);
  std::vector<Island*> mountains;
  // The first element spells out std::pair so the type of the whole braced list can be deduced.
  for (auto [q, r] : {std::pair{0, 1}, {1, 0}, {1, -1}})
    mountains.push_back(&board.Place("mountain", q, r));
  board.Evaluate();
  ASSERT_EQ(mine.currentProduction, 3);
  // Both leave before the next pass, as if dropped far away together.
  for (Island* mountain : {mountains[0], mountains[1]}) {
    // Both sides of the link are cleared, the tile's first, because the tile is reached through
    // the island's own hexTile.
    mountain->hexTile->island = {};
    mountain->hexTile = {};
  }
  board.Evaluate();
  // One mountain of three is left, so the change is 1 - 3 = -2.
  EXPECT_EQ(PopupTexts(mine).back(), "-2");
}

TEST(CityPaths, WithoutARouteTheWorkingLookIsOffAndCartsGo) {
  ScreenBoard board;
  Island& lodge = board.Place("lodge", 0, 0);
  Island& city = board.Place("city", 0, -1);
  // Besides the city, only the forest touches the lodge; the river touches the forest and the
  // mountain touches the river.
  board.Place("forest", 1, 0);
  board.Place("river", 1, 1);
  board.Place("mountain", 2, 1);
  board.Evaluate();
  ASSERT_TRUE(lodge.isProducing);
  ASSERT_TRUE(lodge.lodgeObject->Child("Chimney")->shownSelf());

  Object& cart = board.scene.Create("Cart");
  const Ref<Object> sent(&cart);
  lodge.cartObjects.push_back(sent);
  board.Lift(city);
  EXPECT_FALSE(lodge.isProducing);
  EXPECT_EQ(lodge.production, 1);
  EXPECT_FALSE(lodge.lodgeObject->Child("Chimney")->shownSelf());
  // The route must be an existing but empty list, and the next line dereferences it.
  ASSERT_TRUE(lodge.currentCityPath);
  EXPECT_TRUE(lodge.currentCityPath->empty());
  EXPECT_TRUE(lodge.cartObjects.empty());
  board.Frame();
  // The list lets go of the cart at once, while the cart object itself is checked only after a
  // frame has run.
  EXPECT_FALSE(sent);
}

TEST(CityPaths, RouteWithoutProductionIsNotProducing) {
  ScreenBoard board;
  Island& crops = board.Place("crops", 0, 0);
  board.Place("city", 0, -1);
  board.Evaluate();
  EXPECT_FALSE(crops.isProducing);
  // The city is a direct neighbour, yet no route is stored because the crops yield nothing here.
  EXPECT_TRUE(crops.currentCityPath->empty());
  EXPECT_FALSE(crops.cropsObject->GetInChild<AnimationSwitch>(true)->playing);
  EXPECT_EQ(board.PowerUps(), 0u);
  EXPECT_TRUE(PopupTexts(crops).empty());
}

TEST(CityPaths, RouteKeptWhileItsNamesStayAndReplacedWhenTheyChange) {
  ScreenBoard board;
  Island& mine = board.Place("mine", 0, 0);
  board.Place("mountain", 1, -1);
  Island& west = board.Place("path", 0, 1);  // side 0
  Island& east = board.Place("path", 1, 0);  // side 1
  Island& city = board.Place("city", 1, 1);  // beside both paths
  board.Evaluate();
  // Two routes of two steps: the one through the lower slot wins.
  EXPECT_EQ(Names(mine.currentCityPath),
            (std::vector<std::string>{west.object().name(), city.object().name()}));
  const SharedIslands kept = mine.currentCityPath;

  // This village is two cells from the mine and off the route, so the board changes while the
  // route's names do not.
  board.Place("village", -2, 0);
  board.Evaluate();
  EXPECT_EQ(mine.currentCityPath, kept);

  board.Lift(west);
  EXPECT_EQ(Names(mine.currentCityPath),
            (std::vector<std::string>{east.object().name(), city.object().name()}));
  // The old list still reads west then city, so a changed route must arrive as a new list rather
  // than an edit of the shared one.
  EXPECT_EQ(Names(kept), (std::vector<std::string>{west.object().name(), city.object().name()}));
}

TEST(CityPaths, OtherIslandsAreLeftAlone) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& path = board.Place("path", 0, 1);
  Island& village = board.Place("village", 1, 0);
  board.Evaluate();
  for (Island* island : {&city, &path, &village}) {
    EXPECT_FALSE(island->isProducing) << island->type;
    // Either no list or an empty one is accepted for islands that never produce.
    EXPECT_TRUE(!island->currentCityPath || island->currentCityPath->empty()) << island->type;
    EXPECT_EQ(island->currentProduction, 0) << island->type;
    EXPECT_TRUE(PopupTexts(*island).empty()) << island->type;
  }
}

}  // namespace
}  // namespace tl::test
