/*
 * Places islands of given types on a real screen board, runs an evaluation pass and checks which
 * parts of their models are shown. Board covers the common case of a centre island with neighbours
 * around it, and the tests that move islands use ScreenBoard directly. Results are mostly compared
 * as strings with one digit per side, side 0 first, or as overlay names made of the joined side
 * numbers. Frames are run where children are counted or replaced.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/hex_grid.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "islands/island.h"
#include "presentation/decoration.h"
#include "screen_board.h"

namespace tl::test {
namespace {

// An island to put on the board, by type name and axial cell coordinates q and r.
struct Placed {
  std::string type;
  int32_t q;
  int32_t r;
};

// An island of `type` at the centre cell (0, 0), then `around` in order, and one pass.
struct Board {
  // The islands are all placed before the single pass, so the looks come from the finished layout.
  // The centre pointer refers into the screen and is valid no longer than this Board.
  explicit Board(const std::string& type, const std::vector<Placed>& around = {}) {
    centre = &screen.Place(type, 0, 0);
    for (const Placed& p : around) screen.Place(p.type, p.q, p.r);
    screen.Evaluate();
  }
  ScreenBoard screen;
  Island* centre = nullptr;
};

// Asks for the child's own flag, whatever its parents show. The child has to exist, as the lookup
// is not checked.
bool ShownChild(const Ref<Object>& look, const char* name) {
  return look->Child(name)->shownSelf();
}

// Side offsets of the centre cell (0, 0): side k is at kSide[k].
constexpr int32_t kSide[6][2] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};

// Gives the placement on a side of the centre: At("river", 2) is a river at (1, -1). Cells farther
// out are written with plain coordinates.
Placed At(const std::string& type, size_t side) {
  return {type, kSide[side][0], kSide[side][1]};
}

// The props string has a 1 for each side whose prop is shown, so "001000" means side 2 alone.
struct PropCase {
  const char* name;
  std::string type;
  std::vector<Placed> around;
  std::string props;
  int32_t production;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of PropCase. Failures
// then print the case name instead of the raw bytes.
void PrintTo(const PropCase& c, std::ostream* os) {
  *os << c.name;
}

class PropLooks : public ::testing::TestWithParam<PropCase> {};

TEST_P(PropLooks, PropsFollowTheSidesThatCount) {
  const PropCase& c = GetParam();
  Board board(c.type, c.around);
  EXPECT_EQ(ShownSides(board.centre->propObjects), c.props);
  EXPECT_EQ(board.centre->production, c.production);
}

// Feeding is set up through cells that do not touch the centre. The mountain at (-1, 2) touches
// the river on side 0 at (0, 1), but not the one on side 3. In the lake case the mountain at (1,
// 2) touches only the river at (1, 1), which joins the rivers on sides 0 and 1. That lake counts
// once, on the lower side, and without the middle river nothing counts.
INSTANTIATE_TEST_SUITE_P(
    Rules, PropLooks,
    ::testing::Values(
        // A fed river (its mountain two cells off) counts; an unfed one hides its prop.
        PropCase{"CropsFedAndUnfedRiver",
                 "crops",
                 {At("river", 0), {"mountain", -1, 2}, At("river", 3)},
                 "100000",
                 1},
        PropCase{"CropsRocksSideIsEmpty", "crops", {At("rocks", 0)}, "000000", 0},
        PropCase{"MineNextToMountain", "mine", {At("mountain", 2), At("path", 4)}, "001000", 1},
        // A forest fed through a river from a mountain counts; a lone forest does not.
        PropCase{"LodgeFedAndUnfedForest",
                 "lodge",
                 {At("forest", 1), {"river", 1, 1}, {"mountain", 2, 1}, At("forest", 4)},
                 "010000",
                 1},
        PropCase{"VillageBesideCity", "village", {At("city", 3), At("village", 0)}, "100100", 2},
        PropCase{"VillageBesideLonePath", "village", {At("path", 2)}, "000000", 0},
        PropCase{"VillageBesideWorkshopWithoutRoad", "village", {At("mine", 5)}, "000001", 1},
        PropCase{
            "ForestBesideFedRiver", "forest", {At("river", 0), {"mountain", -1, 2}}, "100000", 0},
        // Two rivers on sides 0 and 1 and the river between them: one lake.
        PropCase{"FisherOneLake",
                 "fisher",
                 {At("river", 0), At("river", 1), {"river", 1, 1}, {"mountain", 1, 2}},
                 "100000",
                 1},
        PropCase{"FisherNoRiverBetween",
                 "fisher",
                 {At("river", 0), At("river", 1), {"mountain", 2, 0}},
                 "000000",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrowingLooks, ForestShowsItsTreeAndBurstsOnceWhenFed) {
  Board board("forest", {At("river", 0), {"mountain", -1, 2}});
  Island& forest = *board.centre;
  EXPECT_TRUE(ShownChild(forest.forestObject, "Tree"));
  EXPECT_FALSE(ShownChild(forest.forestObject, "Icon"));
  Scene& scene = board.screen.scene;
  // The burst is a copy of the island's particle template placed in the scene, so counting copies
  // tells how often it went off.
  EXPECT_EQ(CopiesBelow(scene.root(), *forest.treeParticle), 1u);

  // The prop is already shown: a second pass grows nothing new.
  board.screen.Evaluate();
  EXPECT_EQ(CopiesBelow(scene.root(), *forest.treeParticle), 1u);
}

TEST(GrowingLooks, LoneForestAndVillageShowTheirIcons) {
  for (const char* type : {"forest", "village"}) {
    // The rocks give the island a neighbour that counts for nothing, so the icon does not depend
    // on the surroundings being empty.
    Board board(type, {At("rocks", 1)});
    const Ref<Object>& look =
        std::string(type) == "forest" ? board.centre->forestObject : board.centre->villageObject;
    EXPECT_TRUE(ShownChild(look, "Icon")) << type;
    EXPECT_FALSE(ShownChild(look, std::string(type) == "forest" ? "Tree" : "House")) << type;
  }
}

TEST(GrowingLooks, HeldVillageHidesItsPropsAndShowsItsIcon) {
  Board board("village", {At("city", 3)});
  Island& village = *board.centre;
  ASSERT_TRUE(ShownChild(village.villageObject, "House"));
  // Lifting takes the island off its cell, so the city beside it no longer counts. No pass is
  // called for here; the lift itself has to update the looks and the production.
  board.screen.Lift(village);
  EXPECT_EQ(ShownSides(village.propObjects), "000000");
  EXPECT_TRUE(ShownChild(village.villageObject, "Icon"));
  EXPECT_FALSE(ShownChild(village.villageObject, "House"));
  EXPECT_EQ(village.production, 0);
}

// The working look is on only while the workshop produces and has a road to the city.
TEST(WorkingLooks, ChimneyAndAnimationNeedProductionAndRoad) {
  struct Case {
    std::string type;
    std::vector<Placed> around;
    bool working;
  };
  // Each type has a case with both conditions met and one without the city. The lodge beside a
  // city but without a forest covers the opposite gap: a road and nothing to produce from.
  const std::vector<Case> cases = {
      {"lodge", {At("forest", 1), {"river", 1, 1}, {"mountain", 2, 1}, At("city", 3)}, true},
      {"lodge", {At("forest", 1), {"river", 1, 1}, {"mountain", 2, 1}}, false},
      {"lodge", {At("city", 3)}, false},
      {"mine", {At("mountain", 2), At("city", 3)}, true},
      {"mine", {At("mountain", 2)}, false},
      {"crops", {At("river", 0), {"mountain", -1, 2}, At("city", 3)}, true},
      {"crops", {At("river", 0), {"mountain", -1, 2}}, false},
  };
  for (const Case& c : cases) {
    Board board(c.type, c.around);
    Island& workshop = *board.centre;
    if (c.type == "crops") {
      auto* animation = workshop.cropsObject->GetInChild<AnimationSwitch>(true);
      ASSERT_NE(animation, nullptr);
      // The number of neighbours in the message tells apart the cases that share a type.
      EXPECT_EQ(animation->playing, c.working) << c.type << " " << c.around.size();
    } else {
      const Ref<Object>& look = c.type == "lodge" ? workshop.lodgeObject : workshop.mineObject;
      EXPECT_EQ(ShownChild(look, "Chimney"), c.working) << c.type << " " << c.around.size();
    }
  }
}

TEST(WorkingLooks, FisherBoatsSailOnlyWhileProducing) {
  Board board("fisher",
              {At("river", 0), At("river", 1), {"river", 1, 1}, {"mountain", 1, 2}, At("city", 3)});
  Island& fisher = *board.centre;
  ASSERT_TRUE(fisher.isProducing);
  // The boat's own flag is read on the pieces of all sides, including those whose prop is hidden,
  // because the switch follows the island's producing state and not the side.
  for (const Ref<Prop>& piece : fisher.propObjects)
    EXPECT_TRUE(piece->object().Find("Object/Boat")->shownSelf());

  board.screen.Lift(fisher);
  for (const Ref<Prop>& piece : fisher.propObjects)
    EXPECT_FALSE(piece->object().Find("Object/Boat")->shownSelf());
}

// --- joining the looks ---

const Object& Beach(const Island& island) {
  return *island.columnObject->Child("Beach");
}

TEST(JoiningLooks, BeachesFaceOpenWaterAndRocks) {
  // The temporary Board lives until the end of the full expression, so the island is still there
  // while the string is made. A reference to the beach kept beyond this line would dangle.
  EXPECT_EQ(ShownChildSides(Beach(*Board("village").centre)), "111111");
  EXPECT_EQ(ShownChildSides(Beach(*Board("village", {At("path", 2)}).centre)), "110111");
  // Rocks leave the beach on side 2 in place, unlike the path in the line before, so they are
  // treated like open water.
  EXPECT_EQ(ShownChildSides(Beach(*Board("village", {At("rocks", 2)}).centre)), "111111");
}

TEST(JoiningLooks, CityOpensAGateTowardARoadOnly) {
  Board board("city", {At("path", 2), At("village", 4)});
  Island& city = *board.centre;
  ASSERT_EQ(city.wallObjects.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const Object& wall = city.wallObjects[k]->object();
    for (const auto& part : wall.children()) {
      const bool gate = part->name() == "Gate";
      // On side 2 the gate is shown and the other wall parts are hidden; on the remaining sides it
      // is the reverse. The village on side 4 opens nothing.
      EXPECT_EQ(part->shownSelf(), k == 2 ? gate : !gate) << "wall " << k << " " << part->name();
    }
  }
  EXPECT_EQ(ShownSides(city.junctionObjects), "001000");
  EXPECT_EQ(ShownSides(city.bridgeObjects), "000000");
}

TEST(JoiningLooks, PathAndMineShowJunctionsTowardEachOther) {
  ScreenBoard screen;
  Island& path = screen.Place("path", 0, 0);
  Island& mine = screen.Place("mine", 0, 1);  // side 0 of the path, the path on side 3 of it
  screen.Evaluate();
  EXPECT_EQ(ShownSides(path.junctionObjects), "100000");
  EXPECT_EQ(ShownSides(mine.junctionObjects), "000100");
  const Object* stub = mine.junctionObjects[3]->object().Child("Mesh");
  // The offset is local to the piece of its side, so it is the same whichever way the side faces.
  EXPECT_EQ(stub->localPosition, glm::vec3(0.0f, 0.0f, 0.8f));
}

// The overlay holders of an island.
const Object& Rivers(const Island& island) {
  // Rivers and mountains both put their overlay in this holder; roads have a separate one.
  return *island.object().Find("Mesh/Rivers");
}
const Object& Paths(const Island& island) {
  return *island.object().Find("Mesh/Paths");
}

// The code lists the joined sides in ascending order with dashes between them, and is also the
// name of the overlay. An island without an overlay has an empty list and shows its base.
struct OverlayCase {
  const char* name;
  std::string type;
  std::vector<Placed> around;
  std::vector<std::string> overlays;
  bool baseShown;
  std::string code;
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlayLooks : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayLooks, OverlayNamedByTheJoinedSides) {
  const OverlayCase& c = GetParam();
  Board board(c.type, c.around);
  // Children are counted after a frame has run, so the count is of what remains and not of objects
  // on their way out.
  board.screen.Frame();
  Island& island = *board.centre;
  const bool road = c.type == "path";
  const Object& container = road ? Paths(island) : Rivers(island);
  EXPECT_EQ(ShownChildren(container), c.overlays);
  EXPECT_EQ(container.ChildCount(), c.overlays.size());
  const Ref<Object>& look = road                   ? island.pathObject
                            : c.type == "mountain" ? island.mountainObject
                                                   : island.riverObject;
  EXPECT_EQ(ShownChild(look, "Base"), c.baseShown);
  EXPECT_EQ(island.currentNeighbourRiverString, c.code);
  // Without an overlay the holder has no child 0 to compare.
  if (c.overlays.empty()) return;

  // The overlay is a copy of the library's overlay of that name, at the holder's origin.
  HexGrid& grid = board.screen.grid();
  const Object& library = road ? *grid.pathsObjects : *grid.riverObjects;
  const Object& overlay = container.ChildAt(0);
  // The same mesh shows that the copy was taken from the right library, since the road and river
  // libraries can use the same names.
  EXPECT_EQ(overlay.Get<MeshDisplay>()->mesh, library.Child(c.code)->Get<MeshDisplay>()->mesh);
  EXPECT_EQ(overlay.localPosition, glm::vec3(0.0f));
}

// The mountain at (2, 0) touches the river on side 1, not the centre, so the feed reaches the
// centre through its neighbour. A fisher joins the course as a further side, turning "1-4" into
// "0-1-4". Without a mountain the same rivers give no overlay, and a path whose single neighbour
// is another path stays on its base.
INSTANTIATE_TEST_SUITE_P(
    Rules, OverlayLooks,
    ::testing::Values(
        OverlayCase{"FedRiverOnSidesOneAndFour",
                    "river",
                    {At("river", 1), At("river", 4), {"mountain", 2, 0}},
                    {"1-4"},
                    false,
                    "1-4"},
        OverlayCase{"FedRiverWithFisher",
                    "river",
                    {At("river", 1), At("river", 4), {"mountain", 2, 0}, At("fisher", 0)},
                    {"0-1-4"},
                    false,
                    "0-1-4"},
        OverlayCase{"UnfedRiver", "river", {At("river", 1), At("river", 4)}, {}, true, ""},
        OverlayCase{"LoneMountain", "mountain", {}, {}, true, ""},
        OverlayCase{"MountainWithRivers",
                    "mountain",
                    {At("river", 0), At("river", 3)},
                    {"0-3"},
                    false,
                    "0-3"},
        // A village neighbour adds no road.
        OverlayCase{"RoadBetweenCityAndCrops",
                    "path",
                    {At("city", 3), At("crops", 0), At("village", 1)},
                    {"0-3"},
                    false,
                    "0-3"},
        OverlayCase{"RoadJoinedToNothing", "path", {At("path", 3)}, {}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoiningLooks, CoversCloseARiverTriangleOfAFedRiver) {
  // Rivers on three consecutive sides form two triangles with the centre, sides 0 and 1 and sides
  // 1 and 2, hence two covers. The mountain added at (2, -1) touches the rivers on sides 1 and 2
  // and feeds them all; without it both covers stay hidden.
  const std::vector<Placed> rivers = {At("river", 0), At("river", 1), At("river", 2)};
  std::vector<Placed> fed = rivers;
  fed.push_back({"mountain", 2, -1});
  EXPECT_EQ(ShownChildSides(*Board("river", fed).centre->riverObject->Child("Covers")), "11");
  EXPECT_EQ(ShownChildSides(*Board("river", rivers).centre->riverObject->Child("Covers")), "00");
}

// Ripples standing over the cell of `river`.
size_t RipplesOver(const Island& river) {
  // The template itself is left out by address. Copies are matched by name and by standing half a
  // unit above the cell, within a small tolerance for float error, so ripples over other rivers
  // are not counted.
  const Object& ripple = *river.riverParticle;
  const glm::vec3 spot = river.hexTile->object().WorldPosition() + glm::vec3(0.0f, 0.5f, 0.0f);
  size_t count = 0;
  for (const auto& child : river.scene().root().children())
    if (child.get() != &ripple && child->name() == ripple.name() &&
        glm::distance(child->WorldPosition(), spot) < 1e-4f)
      ++count;
  return count;
}

TEST(JoiningLooks, RiverRipplesWhenItsCourseChanges) {
  ScreenBoard screen;
  Island& river = screen.Place("river", 0, 0);
  screen.Place("mountain", 0, 1);
  Island& other = screen.Place("river", 0, -1);
  screen.Evaluate();
  EXPECT_EQ(RipplesOver(river), 1u);  // the first course counts as a change

  // The course is still "0-3", so a second pass must add no ripple and keep the overlay.
  screen.Evaluate();
  screen.Frame();
  EXPECT_EQ(RipplesOver(river), 1u);
  ASSERT_EQ(Rivers(river).ChildCount(), 1u);
  // Kept for comparing addresses only; the overlay may be gone once the course changes, so it must
  // not be dereferenced later.
  const Object* kept = &Rivers(river).ChildAt(0);

  // The course changes from "0-3" to "0-1" with no separate pass called, so the drop itself has to
  // bring the new overlay and the second ripple.
  screen.Drop(other, 1, 0);  // side 3 -> side 1
  screen.Frame();
  EXPECT_EQ(RipplesOver(river), 2u);
  EXPECT_EQ(ShownChildren(Rivers(river)), std::vector<std::string>{"0-1"});
  EXPECT_EQ(Rivers(river).ChildCount(), 1u);
  EXPECT_NE(&Rivers(river).ChildAt(0), kept);
}

TEST(JoiningLooks, OverlayStaysAcrossPassesAndGoesWithTheFeed) {
  ScreenBoard screen;
  Island& river = screen.Place("river", 0, 0);
  Island& mountain = screen.Place("mountain", 0, 1);
  screen.Place("river", 0, -1);
  screen.Evaluate();
  screen.Frame();
  ASSERT_EQ(Rivers(river).ChildCount(), 1u);
  // Held as a Ref so that the check after the next pass asks whether this very overlay still
  // exists, not just whether the holder has one child.
  const Ref<Object> overlay(&Rivers(river).ChildAt(0));

  screen.Evaluate();
  screen.Frame();
  EXPECT_TRUE(overlay);
  EXPECT_EQ(Rivers(river).ChildCount(), 1u);

  screen.Lift(mountain);  // the river is no longer fed: only its base shows
  screen.Frame();
  // The river on side 3 is still in place, so the overlay goes because the feed is lost and not
  // because a neighbour is missing.
  EXPECT_EQ(Rivers(river).ChildCount(), 0u);
  EXPECT_TRUE(ShownChild(river.riverObject, "Base"));
}

}  // namespace
}  // namespace tl::test
