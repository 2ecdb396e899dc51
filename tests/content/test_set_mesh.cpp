/*
 * Applies island types to copies of a template island and checks what each copy then shows, which
 * flags it carries and how many side pieces it holds. A table of expected rows drives the main
 * parameterised test, which calls SetMesh itself. The other tests get a finished island from the
 * fixture's Make and look at one aspect: references, locking, rocks, workshops or the template.
 * Several of them compare the copy with the template, because the copies must grow their own
 * pieces while the template keeps its single ones.
 */
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects.h"
#include "island_fixture.h"
#include "islands/island.h"
#include "islands/type_looks.h"
#include "presentation/decoration.h"

namespace tl {
namespace {

using testing::IslandFixture;

// What a fresh island of one type looks like and which flags it starts with.
struct TypeRow {
  std::string type;
  // The child of "Mesh" shown as the type's look ("" for none).
  std::string look;
  // Expected visibility of the "Plain" child. It stays on under the forest and for names that give
  // no look.
  bool plainShown;
  // Expected size of propObjects, which is either a full ring of six or nothing.
  size_t props;
  bool isPath, isRiver, isWorkshop, isMountainConnected, locked;
};

// The last two rows pin down unknown names: the empty name and "Forest" with a capital both expect
// the bare plain and no flags, so names are matched by case.
const std::vector<TypeRow> kTypeRows = {
    {"forest", "Forest", true, 6, false, false, false, false, false},
    {"river", "River", false, 0, false, true, false, false, false},
    {"path", "Path", false, 0, true, false, false, false, false},
    {"crops", "Crops", false, 6, true, false, true, false, false},
    {"village", "Village", false, 6, false, false, false, false, false},
    {"city", "City", false, 0, true, false, false, false, false},
    {"lodge", "Lodge", false, 6, true, false, true, false, false},
    {"fisher", "Fisher", false, 6, true, true, true, false, false},
    {"mine", "Mine", false, 6, true, false, true, false, false},
    {"mountain", "Mountain", false, 6, false, true, false, true, false},
    {"rocks", "Rocks", false, 0, false, false, false, false, true},
    {"", "", true, 0, false, false, false, false, false},
    {"Forest", "", true, 0, false, false, false, false, false},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TypeRow. Failure messages then show the type's name instead of a dump of the struct's bytes.
void PrintTo(const TypeRow& row, std::ostream* out) {
  *out << '"' << row.type << '"';
}

class SetMeshTypes : public IslandFixture, public ::testing::WithParamInterface<TypeRow> {};

// Dirties a fresh copy, runs SetMesh on it and compares the result with one table row, from the
// reset fields through the shown children and flags to the side pieces.
TEST_P(SetMeshTypes, ShowsTheTypesLookAndSetsItsFlags) {
  const TypeRow& row = GetParam();
  Object& copy = scene.Copy(Template());
  // Placed before SetMesh runs, because currentPosition is later expected to equal this position.
  copy.localPosition = glm::vec3(4.5f, 0.0f, -2.6f);
  Island& island = *copy.Get<Island>();
  // Leftovers that SetMesh must reset.
  island.oldProduction = 7;
  // What the list holds does not matter here. It just has to be non-empty so that the check for an
  // emptied list means something.
  island.cartObjects.emplace_back(&copy);
  island.currentNeighbourRiverString = "0-1";
  island.SetMesh(rules::IslandTypeFromName(row.type));

  EXPECT_EQ(island.type, rules::IslandTypeFromName(row.type));
  EXPECT_EQ(island.oldProduction, 0);
  EXPECT_TRUE(island.cartObjects.empty());
  EXPECT_EQ(island.currentNeighbourRiverString, "");
  EXPECT_EQ(island.currentPosition, glm::vec3(4.5f, 0.0f, -2.6f));

  // These three are shown whatever the row says. A child that matches none of the conditions below
  // must be hidden, so for "city" the shown set is City, Deco, Junctions and Bridges.
  const std::set<std::string> alwaysShown = {"Deco", "Junctions", "Bridges"};
  for (const auto& child : copy.Child("Mesh")->children()) {
    const std::string& name = child->name();
    const bool expected =
        alwaysShown.count(name) || name == row.look || (name == "Plain" && row.plainShown);
    EXPECT_EQ(child->shownSelf(), expected) << name;
    EXPECT_EQ(child->localPosition, glm::vec3(0.0f)) << name;
  }

  EXPECT_EQ(island.isPath, row.isPath);
  EXPECT_EQ(island.isRiver, row.isRiver);
  EXPECT_EQ(island.isWorkshop, row.isWorkshop);
  EXPECT_EQ(island.isMountainConnected, row.isMountainConnected);
  EXPECT_EQ(island.locked, row.locked);
  // Hidden for the rocks row too, although that row expects locked to be true: the flag and the
  // border are separate results.
  EXPECT_FALSE(copy.Child("LockedBorder")->shownSelf());

  // Fatal on a mismatch, so the loop below runs over the expected number of pieces. For a row with
  // 0 it has nothing to visit.
  ASSERT_EQ(island.propObjects.size(), row.props);
  for (const Ref<Prop>& piece : island.propObjects) {
    ASSERT_TRUE(piece);
    // Looks at the piece's own flag, so a piece that is merely hidden through its parent would not
    // pass.
    EXPECT_FALSE(piece->object().shownSelf());
  }
  // Every copy carries every look, so the side pieces are there whatever the type.
  for (const auto* collection :
       {&island.junctionObjects, &island.bridgeObjects, &island.wallObjects}) {
    ASSERT_EQ(collection->size(), 6u);
    for (const Ref<Prop>& piece : *collection) EXPECT_TRUE(piece);
  }
  for (const Ref<Prop>& piece : island.junctionObjects) EXPECT_FALSE(piece->object().shownSelf());
  for (const Ref<Prop>& piece : island.bridgeObjects) EXPECT_FALSE(piece->object().shownSelf());
  // The beach also becomes a ring of six on the copy, while the template has a single beach piece.
  EXPECT_EQ(copy.Find("Column/Beach")->ChildCount(), 6u);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, SetMeshTypes, ::testing::ValuesIn(kTypeRows),
                         [](const auto& info) {
                           // GoogleTest accepts only non-empty, unique names of letters, digits
                           // and underscores. The empty type therefore gets a word of its own, and
                           // "forest" and "Forest" become Tforest and TForest, which still differ
                           // by case.
                           return info.param.type.empty() ? std::string("NoType")
                                                          : "T" + info.param.type;
                         });

// Compares the island's references with objects looked up by path from the copy itself. A
// reference still pointing into the template would have a different address and fail.
TEST_F(IslandFixture, FindsItsLooksAmongItsOwnChildren) {
  Island& island = Make("city");
  Object& copy = island.object();
  const std::vector<std::pair<Ref<Object>*, std::string>> looks = {
      {&island.columnObject, "Column"},        {&island.plainObject, "Mesh/Plain"},
      {&island.riverObject, "Mesh/River"},     {&island.pathObject, "Mesh/Path"},
      {&island.forestObject, "Mesh/Forest"},   {&island.mountainObject, "Mesh/Mountain"},
      {&island.cropsObject, "Mesh/Crops"},     {&island.villageObject, "Mesh/Village"},
      {&island.cityObject, "Mesh/City"},       {&island.fisherObject, "Mesh/Fisher"},
      {&island.mineObject, "Mesh/Mine"},       {&island.rocksObject, "Mesh/Rocks"},
      {&island.lodgeObject, "Mesh/Lodge"},     {&island.junctionsObject, "Mesh/Junctions"},
      {&island.bridgesObject, "Mesh/Bridges"}, {&island.decoObject, "Mesh/Deco"},
      {&island.counterObject, "Mesh/Counter"}, {&island.wallsObject, "Mesh/City/Town/Walls"},
      {&island.hexMask, "Column/HexMask"},     {&island.lockedObject, "LockedBorder"},
  };
  for (const auto& [field, path] : looks) {
    // Checked first because a wrong path and an unset field would both be null and pass the
    // comparison below as equal.
    ASSERT_NE(copy.Find(path), nullptr) << path;
    EXPECT_EQ(field->get(), copy.Find(path)) << path;
  }
  EXPECT_FALSE(island.counterObject->shownSelf());
  // Wall pieces come from the city's walls, in ring order.
  for (size_t k = 0; k < 6; ++k)
    EXPECT_EQ(&island.wallObjects[k]->object(), &island.wallsObject->ChildAt(k));
}

// The table expects a river to start unlocked, so both the flag and the border must come from the
// second argument of Make.
TEST_F(IslandFixture, LockedIslandShowsItsBorder) {
  Island& island = Make("river", true);
  EXPECT_TRUE(island.object().Child("LockedBorder")->shownSelf());
  EXPECT_TRUE(island.locked);
}

TEST_F(IslandFixture, RocksAreLockedWithoutBorderAndLoseOneToThreePieces) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Reseeding in each round varies the draws between rounds and lets a failing seed be run again
    // alone.
    scene.random().Seed(seed);
    Island& island = Make("rocks", false);
    Object& pieces = *island.rocksObject->Child("Props");
    const size_t before = pieces.ChildCount();
    // The counts are unsigned, so with fewer than three pieces the later "before - 3" would wrap
    // round to a huge number.
    ASSERT_GE(before, 3u);
    EXPECT_TRUE(island.locked);
    // The border step runs before the rocks row locks the island.
    EXPECT_FALSE(island.object().Child("LockedBorder")->shownSelf());
    // The column's parts are hidden one by one while the column object itself stays shown, as the
    // next check confirms.
    for (const auto& child : island.columnObject->children()) EXPECT_FALSE(child->shownSelf());
    EXPECT_TRUE(island.columnObject->shownSelf());
    // Removal waits for the end of the frame.
    EXPECT_EQ(pieces.ChildCount(), before);
    scene.Frame(1.0f / 60.0f);
    // Starting from 6 pieces, for example, 3 to 5 may remain. Both bounds are tested, so removing
    // nothing fails as well.
    EXPECT_GE(pieces.ChildCount(), before - 3) << "seed " << seed;
    EXPECT_LE(pieces.ChildCount(), before - 1) << "seed " << seed;
  }
}

// The forest is the one named type in the table that keeps the plain, so both looks are shown at
// once. Within the forest look the tree is off and the icon stays on.
TEST_F(IslandFixture, ForestStandsOnThePlainWithItsTreeHidden) {
  Island& island = Make("forest");
  EXPECT_TRUE(island.plainObject->shownSelf());
  EXPECT_TRUE(island.forestObject->shownSelf());
  EXPECT_FALSE(island.forestObject->Child("Tree")->shownSelf());
  EXPECT_TRUE(island.forestObject->Child("Icon")->shownSelf());
}

TEST_F(IslandFixture, WorkshopsStartWithTheirWorkingLookOff) {
  EXPECT_FALSE(Make("lodge").lodgeObject->Child("Chimney")->shownSelf());
  EXPECT_FALSE(Make("mine").mineObject->Child("Chimney")->shownSelf());

  // The template's switch must be playing to begin with, otherwise finding it stopped on the copy
  // would prove nothing about SetMesh.
  ASSERT_TRUE(Template().Find("Mesh/Crops")->GetInChild<AnimationSwitch>(true)->playing);
  EXPECT_FALSE(Make("crops").cropsObject->GetInChild<AnimationSwitch>(true)->playing);

  Island& fisher = Make("fisher");
  ASSERT_EQ(fisher.propObjects.size(), 6u);
  for (const Ref<Prop>& piece : fisher.propObjects) {
    // The fisher's working look sits inside each of the six props, so the boats have to be
    // switched off piece by piece.
    Object* boat = piece->object().Find("Object/Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_FALSE(boat->shownSelf());
  }
  // Other types leave the working looks alone.
  Island& city = Make("city");
  EXPECT_TRUE(city.lodgeObject->Child("Chimney")->shownSelf());
  EXPECT_TRUE(city.cropsObject->GetInChild<AnimationSwitch>(true)->playing);
}

// The copy inherits the hidden state, yet its rings must still be complete. Building the pieces
// may therefore not depend on the island being visible.
TEST_F(IslandFixture, CopyOfTheHiddenTemplateGetsFullRings) {
  // Palettes copy the template after the level start has hidden it.
  Template().Hide();
  Island& island = Make("village");
  EXPECT_FALSE(island.object().shownSelf());
  EXPECT_EQ(island.propObjects.size(), 6u);
  EXPECT_EQ(island.junctionObjects.size(), 6u);
  EXPECT_EQ(island.wallObjects.size(), 6u);
  EXPECT_EQ(island.columnObject->Child("Beach")->ChildCount(), 6u);
}

// Makes two islands from the same template, then checks that the multiplied pieces went to the
// copies. If the template grew too, later copies would start from more than one piece.
TEST_F(IslandFixture, TemplateKeepsItsSinglePieces) {
  Make("forest");
  Make("mine");
  EXPECT_EQ(Template().Find("Mesh/Junctions")->ChildCount(), 1u);
  EXPECT_EQ(Template().Find("Mesh/Forest/Props")->ChildCount(), 1u);
  EXPECT_EQ(Template().Find("Column/Beach")->ChildCount(), 1u);
}

// Ties the rules' list of types to the table of looks, so a type added to the first without an
// entry in the second fails here under its own name.
TEST_F(IslandFixture, EveryTypeOfTheTableHasItsLookOnTheTemplate) {
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes) {
    SCOPED_TRACE(std::string(info.name));
    const TypeLook& looks = TypeLookOf(info.type);
    ASSERT_NE(looks.look, nullptr);
    Island& island = Make(std::string(info.name));
    // The look is stored as a pointer to a member of Island, so the same table entry picks the
    // matching object out of whichever island it is applied to.
    const Object* look = (island.*looks.look).get();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->shownSelf());
    EXPECT_EQ(look->parent(), island.object().Child("Mesh"));
    EXPECT_EQ(island.plainObject->shownSelf(), looks.keepsPlain);
  }
  // None is the one case where a missing look is correct, and callers have to expect the null
  // member pointer.
  EXPECT_EQ(TypeLookOf(rules::IslandType::None).look, nullptr);
}

}  // namespace
}  // namespace tl
