/*
 * Checks the state of a fresh Island record and what scene.Copy does with the object fields inside
 * one. A field aimed into the copied tree must move to the matching object in the copy, while a
 * field aimed elsewhere keeps its target. The tests compare addresses, so a lookalike child of
 * another island does not pass.
 */
#include <gtest/gtest.h>

#include "island_fixture.h"
#include "presentation/decoration.h"

namespace tl {
namespace {

using testing::IslandFixture;

TEST(IslandRecord, StartsWithSixEmptySlotsPerPieceCollection) {
  Island island;
  for (const auto* collection :
       {&island.propObjects, &island.junctionObjects, &island.bridgeObjects, &island.wallObjects}) {
    // The size is asserted first; an empty collection would let the slot loop pass without
    // checking anything.
    ASSERT_EQ(collection->size(), 6u);
    for (const auto& slot : *collection) EXPECT_FALSE(slot);
  }
  EXPECT_TRUE(island.cartObjects.empty());
  EXPECT_FALSE(island.neighbourIslands);
  EXPECT_FALSE(island.neighbourHexes);
  EXPECT_FALSE(island.currentCityPath);
  EXPECT_FALSE(island.locked);
  EXPECT_EQ(island.type, rules::IslandType::None);
}

TEST_F(IslandFixture, CopyPointsTemplateChildFieldsAtItsOwnChildren) {
  Object& first = scene.Copy(Template());
  // Copying a copy shows that fields are redirected from whichever object is the source, not just
  // from the template.
  Object& second = scene.Copy(first);
  for (Object* copy : {&first, &second}) {
    const Island& island = *copy->Get<Island>();
    EXPECT_EQ(island.pathObject.get(), copy->Find("Mesh/Path"));
    EXPECT_EQ(island.wallsObject.get(), copy->Find("Mesh/City/Town/Walls"));
    EXPECT_EQ(island.hexMask.get(), copy->Find("Column/HexMask"));
    EXPECT_EQ(island.lockedObject.get(), copy->Child("LockedBorder"));
    // Templates outside the island stay shared.
    EXPECT_EQ(island.cartObject, templates.cart);
    EXPECT_EQ(island.splashObject, templates.splash);
  }
  const Island& original = *Template().Get<Island>();
  EXPECT_EQ(original.pathObject.get(), Template().Find("Mesh/Path"));
}

TEST_F(IslandFixture, CopyKeepsFieldsThatPointIntoAnotherIsland) {
  // A field aimed at some other island's child is not the original's own child: it stays.
  Object& other = scene.Copy(Template());
  Island& island = *Template().Get<Island>();
  island.counterObject = Ref<Object>(other.Find("Mesh/Counter"));
  Object& copy = scene.Copy(Template());
  EXPECT_EQ(copy.Get<Island>()->counterObject.get(), other.Find("Mesh/Counter"));
}

TEST_F(IslandFixture, FieldAtTheOriginalItselfPointsAtTheCopy) {
  Island& island = *Template().Get<Island>();
  // The root counts as part of the copied tree, so this field has to end at the copy's root.
  island.counterObject = templates.island;
  Object& copy = scene.Copy(Template());
  EXPECT_EQ(copy.Get<Island>()->counterObject.get(), &copy);
}

TEST_F(IslandFixture, ACopyOfAnIslandSwitchesItsOwnLooks) {
  Island& original = Make("forest");
  original.CheckNeighbours();
  Object& copyObject = scene.Copy(original.object());
  Island& copy = *copyObject.Get<Island>();
  Object* ownIcon = copy.forestObject->Child("Icon");
  Object* originalIcon = original.forestObject->Child("Icon");
  ASSERT_NE(ownIcon, originalIcon);
  // Both icons are hidden after the original's own CheckNeighbours, so an icon found shown at the
  // end was switched on by the copy's call.
  ownIcon->Hide();
  originalIcon->Hide();

  copy.CheckNeighbours();
  EXPECT_TRUE(ownIcon->shownSelf());
  EXPECT_FALSE(originalIcon->shownSelf());
}

}  // namespace
}  // namespace tl
