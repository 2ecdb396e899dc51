/*
 * Places islands on a small board, lets the evaluation pass run, and reads back what it wrote on
 * each island: three six-slot rings of links, a ring of cells, flags and production. Slots are
 * indexed by side, so an expectation names both a neighbour and where it lies. The link rings are
 * shared pointers, and some tests turn on who else holds one: a ring held elsewhere is replaced,
 * an unshared one is refilled in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "islands/island.h"
#include "screen_board.h"
#include "session/main_activity.h"

namespace tl::test {
namespace {

// The island in slot k of a shared ring, or null.
const Island* Slot(const SharedIslands& ring, size_t k) {
  // A null ring, a slot past the end and an empty slot all read as null, so tests that must tell
  // them apart assert the ring and its size first.
  return ring && k < ring->size() ? (*ring)[k].get() : nullptr;
}

bool Holds(const SharedIslands& ring, const Island& island) {
  for (size_t k = 0; k < 6; ++k)
    if (Slot(ring, k) == &island) return true;
  return false;
}

TEST(EvaluationPass, WritesLinksFlagsAndProductionOfTheRules) {
  ScreenBoard board;
  Island& mountain = board.Place("mountain", 0, 0);
  Island& river = board.Place("river", 0, 1);        // side 0 of the mountain
  Island& crops = board.Place("crops", 1, 0);        // side 1; the river is on its side 5
  Island& straight = board.Place("village", 2, -2);  // two cells out on side 2
  Island& between = board.Place("village", 2, -1);   // between sides 1 and 2
  board.Evaluate();

  EXPECT_EQ(Slot(mountain.neighbourIslands, 0), &river);
  EXPECT_EQ(Slot(mountain.neighbourIslands, 1), &crops);
  // Side 2 steps by (1, -1), so two steps reach (2, -2). The cell (2, -1) is one step on side 1
  // plus one on side 2, and is filed under the lower side, 1.
  EXPECT_EQ(Slot(mountain.neighbourIslands2, 2), &straight);
  EXPECT_EQ(Slot(mountain.neighbourIslands2_2, 1), &between);
  EXPECT_FALSE(Holds(mountain.neighbourIslands, straight));
  EXPECT_FALSE(Holds(mountain.neighbourIslands, between));
  EXPECT_EQ(Slot(crops.neighbourIslands, 5), &river);

  // The cell ring: every side of the centre cell is a board cell, whether taken or not.
  ASSERT_EQ(mountain.neighbourHexes->size(), 6u);
  EXPECT_EQ((*mountain.neighbourHexes)[0].get(), board.Cell(0, 1).Get<HexTile>());
  EXPECT_EQ((*mountain.neighbourHexes)[4].get(), board.Cell(-1, 0).Get<HexTile>());

  EXPECT_TRUE(mountain.isMountainConnected);
  EXPECT_TRUE(river.isMountainConnected);
  EXPECT_EQ(crops.production, 1);
  EXPECT_FALSE(crops.isProducing);  // no road to a city
}

TEST(EvaluationPass, HeldIslandIsLinkedToNothing) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& village = board.Place("village", 0, 1);
  board.Evaluate();
  ASSERT_EQ(village.production, 1);

  board.Lift(village);
  for (const SharedIslands* ring :
       {&village.neighbourIslands, &village.neighbourIslands2, &village.neighbourIslands2_2}) {
    // A lifted island has full-sized rings with empty slots, not null or shortened ones.
    ASSERT_TRUE(*ring);
    ASSERT_EQ((*ring)->size(), 6u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(Slot(*ring, k), nullptr);
  }
  ASSERT_EQ(village.neighbourHexes->size(), 6u);
  for (const Ref<HexTile>& cell : *village.neighbourHexes) EXPECT_FALSE(cell);
  // The link must go from both ends, not just from the island that was lifted.
  EXPECT_FALSE(Holds(city.neighbourIslands, village));
  EXPECT_EQ(village.production, 0);
}

TEST(EvaluationPass, ReplacesArraysSoKeptOnesStayAsTheyWere) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& path = board.Place("path", 0, 1);
  board.Evaluate();
  // This copy makes a second owner of the ring, which is what obliges the next pass to build a new
  // one.
  const SharedIslands before = city.neighbourIslands;

  board.Drop(path, 0, 3);
  EXPECT_NE(city.neighbourIslands, before);
  EXPECT_EQ(Slot(before, 0), &path);
  EXPECT_EQ(Slot(city.neighbourIslands, 0), nullptr);
}

TEST(EvaluationPass, ClearsBridgesAndSkipsRemovedIslands) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& gone = board.Place("path", 0, 1);
  // Set by hand so that the check below proves the pass cleared it.
  city.isBridge = true;
  // Removed at once but still listed: the pass must read past it.
  board.scene.RemoveNow(gone.object());
  board.Evaluate();

  EXPECT_FALSE(city.isBridge);
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(Slot(city.neighbourIslands, k), nullptr);
}

TEST(EvaluationPass, EndsWithTheRequirementsCheck) {
  ScreenBoard board;
  board.Place("city", 0, 0);
  board.Place("village", 0, 1);
  board.Place("village", 1, 0);
  board.Evaluate();

  Object& row = board.activity().requirementsPanel->ChildAt(0);
  // The villages also touch each other, so the sum is 2 + 2.
  EXPECT_EQ(row.Child("Collected")->Get<UiText>()->text, "4");  // each village sees city + village
}

TEST(EvaluationPass, KeepsArraysThatStayTheSameAndRefillsOnesNobodyElseHolds) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& path = board.Place("path", 0, 1);
  board.Evaluate();
  // Raw pointers on purpose: a copied shared pointer would count as another holder and change what
  // the pass does.
  const IslandList* ring = city.neighbourIslands.get();
  const std::vector<Ref<HexTile>>* cells = city.neighbourHexes.get();

  board.Evaluate();
  EXPECT_EQ(city.neighbourIslands.get(), ring);
  EXPECT_EQ(city.neighbourHexes.get(), cells);
  EXPECT_EQ(Slot(city.neighbourIslands, 0), &path);

  // Only the city holds its ring, so the pass after the path moves away fills it in place.
  board.Drop(path, 0, 3);
  EXPECT_EQ(city.neighbourIslands.get(), ring);
  EXPECT_EQ(Slot(city.neighbourIslands, 0), nullptr);
  // Side 3 is where the path had the city before it moved three cells out.
  EXPECT_EQ(Slot(path.neighbourIslands, 3), nullptr);
}

TEST(EvaluationPass, AnIslandRemovedAndReplacedIsLinkedAfresh) {
  ScreenBoard board;
  Island& city = board.Place("city", 0, 0);
  Island& first = board.Place("path", 0, 1);
  board.Evaluate();
  const SharedIslands before = city.neighbourIslands;
  board.scene.RemoveNow(first.object());
  board.Frame();
  Island& second = board.Place("river", 0, 1);
  board.Evaluate();
  EXPECT_EQ(Slot(city.neighbourIslands, 0), &second);
  // The held ring was not refilled with the new island; its old reference reads null now that the
  // first one is gone.
  EXPECT_EQ(Slot(before, 0), nullptr);
}

}  // namespace
}  // namespace tl::test
