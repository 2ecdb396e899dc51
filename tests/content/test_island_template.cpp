/*
 * Checks the structure that the island, cart and popup templates must have: named parts,
 * references, side order and collider boxes. Side order is judged by what is drawn: the helpers
 * average the mesh centres below a piece and compare that direction with the one CellCentre gives
 * for the neighbour on the same side. Index k in every side collection checked here therefore has
 * to agree with entry k of kSideOffsets. The collider tests move an island or a wagon and compare
 * world boxes straight away, without running a frame.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/hex_layout.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/text3d.h"
#include "island_fixture.h"
#include "presentation/decoration.h"

namespace tl {
namespace {

using testing::IslandFixture;

// Axial offsets of the six sides, side 0 first.
constexpr std::array<std::array<int32_t, 2>, 6> kSideOffsets = {
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

// Unit direction from a cell's centre to its neighbour on side k, seen from above.
glm::vec2 SideDirection(size_t k) {
  // The centre of the neighbour's cell, taken as seen from cell (0, 0), already points the right
  // way; normalising removes the distance.
  const glm::vec3 c =
      CellCentre(kSideOffsets[k][0], kSideOffsets[k][1], 1.0f, HexOrientation::Flat);
  return glm::normalize(glm::vec2(c.x, c.z));
}

// Where a piece's drawn geometry lies from `origin`, seen from above: the mean of the world
// centres of every mesh below it.
glm::vec2 GeometryDirection(const Object& piece, const glm::vec3& origin) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const MeshDisplay* display : piece.GetInChildren<MeshDisplay>(true)) {
    // Displays without geometry have no centre to offer and must not pull the mean towards a false
    // point.
    if (!display->mesh || display->mesh->vertices.empty()) continue;
    // The centre of the mesh's bounds is used rather than the mean of its corners, so a finely
    // divided part weighs no more than a plain one.
    sum += display->object().ToWorld(display->mesh->ComputeBounds().Center());
    ++count;
  }
  // This expectation does not stop the function. With no mesh the division below is 0 / 0, and the
  // resulting NaN also fails the comparison with 0.95 in the caller.
  EXPECT_GT(count, 0) << piece.name();
  const glm::vec3 offset = sum / static_cast<float>(count) - origin;
  // Height is dropped: only x and z decide which side a piece is on.
  return glm::normalize(glm::vec2(offset.x, offset.z));
}

void ExpectSideOrder(const std::vector<const Object*>& pieces, const glm::vec3& origin,
                     const std::string& what) {
  // The assertion guards the indexing below. It leaves this helper only, so the calling test goes
  // on with its next collection.
  ASSERT_EQ(pieces.size(), 6u) << what;
  // Neighbouring sides are 60 degrees apart, so a piece one slot out scores about cos 60 = 0.5.
  // The limit of 0.95 allows roughly 18 degrees of drift, enough for uneven shapes but not for a
  // wrong slot.
  for (size_t k = 0; k < 6; ++k)
    EXPECT_GT(glm::dot(GeometryDirection(*pieces[k], origin), SideDirection(k)), 0.95f)
        << what << " piece " << k;
}

std::vector<const Object*> Objects(const std::vector<Ref<Prop>>& props) {
  std::vector<const Object*> objects;
  for (const Ref<Prop>& prop : props) objects.push_back(&prop->object());
  return objects;
}

// Shows a piece and everything below it, so its props start and draw their size and turn.
void ShowAll(Object& object) {
  object.Show();
  for (const auto& child : object.children()) ShowAll(*child);
}

TEST_F(IslandFixture, EverySideCollectionRunsInSideOrder) {
  // The island stands away from the world origin, so directions come out right only when they are
  // measured from the island's own centre.
  const glm::vec3 at = CellCentre(2, -1, 1.0f, HexOrientation::Flat);
  for (const char* type : {"forest", "mountain", "crops", "village", "lodge", "fisher", "mine"}) {
    Island& island = Make(type, false, at);
    // The pieces' props start once shown; a random turn would spoil the order.
    ShowAll(island.object());
    scene.Frame(1.0f / 60.0f);
    ExpectSideOrder(Objects(island.propObjects), at, std::string(type) + " props");
    // Junctions, bridges, walls and beach are checked on the forest island alone; the other types
    // stop at their props.
    if (std::string(type) != "forest") continue;
    ExpectSideOrder(Objects(island.junctionObjects), at, "junctions");
    ExpectSideOrder(Objects(island.bridgeObjects), at, "bridges");
    ExpectSideOrder(Objects(island.wallObjects), at, "walls");
    std::vector<const Object*> beach;
    // The beach pieces are taken in child order, which makes the order of the children under Beach
    // part of the layout. ExpectSideOrder also fails if there are not exactly six.
    for (const auto& piece : island.columnObject->Child("Beach")->children())
      beach.push_back(piece.get());
    ExpectSideOrder(beach, at, "beach");
  }
}

TEST_F(IslandFixture, SidePiecesCarryTheChildrenTheRulesSwitch) {
  Island& island = Make("fisher");
  for (size_t k = 0; k < 6; ++k) {
    Object& junction = island.junctionObjects[k]->object();
    ASSERT_NE(junction.Child("Mesh"), nullptr);
    // Position is compared exactly and in the junction's own space, so it does not depend on which
    // side the junction faces.
    EXPECT_EQ(junction.Child("Mesh")->localPosition, glm::vec3(0.0f, 0.0f, 0.8f));
    Object& wall = island.wallObjects[k]->object();
    ASSERT_NE(wall.Child("Gate"), nullptr);
    // The gate and at least one more child, so a wall is never just its gate.
    EXPECT_GE(wall.ChildCount(), 2u);
    EXPECT_NE(island.propObjects[k]->object().Find("Object/Boat"), nullptr);
  }
}

TEST_F(IslandFixture, TemplateHoldsEveryNamedPart) {
  Object& island = Template();
  EXPECT_EQ(island.parent(), &scene.root());
  EXPECT_TRUE(island.shownSelf());
  // Each path is looked up from the island object. A missing one is reported without ending the
  // loop, so a single run lists them all.
  for (const char* path : {"Column",
                           "Column/Beach",
                           "Column/HexMask",
                           "LockedBorder",
                           "Mesh/Plain",
                           "Mesh/River/Base",
                           "Mesh/River/Covers",
                           "Mesh/Path/Base",
                           "Mesh/Forest/Props",
                           "Mesh/Forest/Tree",
                           "Mesh/Forest/Icon",
                           "Mesh/Mountain/Props",
                           "Mesh/Mountain/Base",
                           "Mesh/Crops/Props",
                           "Mesh/Village/Props",
                           "Mesh/Village/Icon",
                           "Mesh/Village/House",
                           "Mesh/City/Town/Walls",
                           "Mesh/Fisher/Props",
                           "Mesh/Mine/Props",
                           "Mesh/Mine/Chimney",
                           "Mesh/Rocks/Props",
                           "Mesh/Lodge/Props",
                           "Mesh/Lodge/Chimney",
                           "Mesh/Junctions",
                           "Mesh/Bridges",
                           "Mesh/Deco",
                           "Mesh/Counter",
                           "Mesh/Rivers",
                           "Mesh/Paths",
                           "Center"})
    EXPECT_NE(island.Find(path), nullptr) << path;
  EXPECT_EQ(island.Find("Mesh/River/Covers")->ChildCount(), 2u);
  EXPECT_GE(island.Find("Mesh/Rocks/Props")->ChildCount(), 3u);
  EXPECT_NE(island.Find("Mesh/Crops")->GetInChild<AnimationSwitch>(true), nullptr);
  EXPECT_FALSE(island.Child("LockedBorder")->shownSelf());
  // These two parts must exist but hold nothing on the template, unlike the covers and rocks
  // above.
  EXPECT_EQ(island.Find("Mesh/Rivers")->ChildCount(), 0u);
  EXPECT_EQ(island.Find("Mesh/Paths")->ChildCount(), 0u);
}

TEST_F(IslandFixture, TemplateRecordPointsAtItsTemplates) {
  const Island& island = *Template().Get<Island>();
  // Two kinds of reference are checked: those to separate templates, compared with the fixture's
  // own references, and those into the island, compared with the child found by path.
  EXPECT_EQ(island.splashObject, templates.splash);
  EXPECT_EQ(island.treeParticle, templates.treeBurst);
  EXPECT_EQ(island.riverParticle, templates.riverRipple);
  EXPECT_EQ(island.poofParticle, templates.poof);
  EXPECT_EQ(island.cartObject, templates.cart);
  EXPECT_EQ(island.winCartObject, templates.winCart);
  EXPECT_EQ(island.populObject, templates.productionPopup);
  EXPECT_EQ(island.lockedPopupObject, templates.lockedPopup);
  EXPECT_EQ(island.pathObject.get(), Template().Find("Mesh/Path"));
  EXPECT_EQ(island.wallsObject.get(), Template().Find("Mesh/City/Town/Walls"));
  EXPECT_EQ(island.hexMask.get(), Template().Find("Column/HexMask"));
  EXPECT_EQ(island.lockedObject.get(), Template().Child("LockedBorder"));
  // The game screen sets these two.
  EXPECT_TRUE(island.hexGrid.weak().expired());
  EXPECT_TRUE(island.mainActivity.weak().expired());
  for (const Ref<Object>* effect :
       {&templates.splash, &templates.treeBurst, &templates.riverRipple, &templates.poof}) {
    // The reference is asserted before the lines below follow it. All four effects must sit
    // directly under the library, whereas the island template's parent is the scene root.
    ASSERT_TRUE(*effect);
    EXPECT_EQ((*effect)->parent(), &library);
    EXPECT_NE((*effect)->Get<ParticleEffect>(), nullptr) << (*effect)->name();
  }
}

TEST_F(IslandFixture, ProductionPopupHasAnIconPerTypeAndOneText) {
  Object& popup = *templates.productionPopup;
  Object* icons = popup.Find("Popup/Sprite");
  ASSERT_NE(icons, nullptr);
  // The exact count catches surplus icons, which the loop by type name below would not notice.
  ASSERT_EQ(icons->ChildCount(), 11u);
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes) {
    const std::string type(info.name);
    Object* icon = icons->Child(type);
    ASSERT_NE(icon, nullptr) << type;
    EXPECT_FALSE(icon->shownSelf()) << type;
    EXPECT_NE(icon->Get<SpriteDisplay>(), nullptr) << type;
  }
  // Hidden objects are searched too, so a second text cannot hide in the popup; the next line ties
  // the single one to its path.
  EXPECT_EQ(popup.GetInChildren<Text3D>(true).size(), 1u);
  EXPECT_NE(popup.Find("Popup/Text")->Get<Text3D>(), nullptr);
  EXPECT_NE(templates.lockedPopup->Find("Popup/Sprite"), nullptr);
}

TEST_F(IslandFixture, CartsHaveTriggersAndHiddenCargo) {
  Object& cart = *templates.cart;
  for (const char* part : {"Wagon", "Horse"}) {
    ASSERT_NE(cart.Child(part), nullptr) << part;
    const Collider* trigger = cart.Child(part)->Get<Collider>();
    ASSERT_NE(trigger, nullptr) << part;
    EXPECT_TRUE(trigger->isTrigger) << part;
  }
  // The horse is ahead of the wagon along the cart's z axis.
  EXPECT_GT(cart.Child("Horse")->localPosition.z, cart.Child("Wagon")->localPosition.z);
  for (const char* cargo : {"Lumber", "Hay", "Fish", "Rocks"}) {
    Object* load = cart.Find(std::string("Wagon/Props/") + cargo);
    ASSERT_NE(load, nullptr) << cargo;
    EXPECT_FALSE(load->shownSelf()) << cargo;
  }
  // Unlike the ordinary cart, the collider may be on any object within the win cart, so it is
  // searched for instead of being read from a named part.
  const Collider* winTrigger = templates.winCart->GetInChild<Collider>(true);
  ASSERT_NE(winTrigger, nullptr);
  EXPECT_TRUE(winTrigger->isTrigger);
}

// Bounds of the board cell at axial (q, r): the hexagon of radius 1 around its centre.
Bounds CellBounds(int32_t q, int32_t r) {
  std::shared_ptr<const Mesh> hexagon;
  GetHexMesh(1.0f, HexOrientation::Flat, hexagon);
  // The mesh lies around its own origin, so adding the cell's centre to both corners moves the box
  // without resizing it.
  Bounds bounds = hexagon->ComputeBounds();
  const glm::vec3 centre = CellCentre(q, r, 1.0f, HexOrientation::Flat);
  return Bounds{bounds.min + centre, bounds.max + centre};
}

// Cells are compared by their boxes, not their hexagons. A flat hexagon of radius 1 is 2 wide
// while its columns are 1.5 apart, so the boxes of slanting neighbours share a strip 0.5 wide. The
// island's box must be narrow enough to stay out of that strip at rest, yet deep enough to reach
// the cell from the held height.
TEST_F(IslandFixture, IslandBoxOverlapsOnlyTheCellUnderItsCentre) {
  Island& island = Make("path");
  const Collider& box = *island.object().Get<Collider>();
  EXPECT_FALSE(box.isTrigger);
  // At rest and at the held height 0.5 over the cell at (0, 0).
  for (float height : {0.0f, 0.5f}) {
    // No frame runs between the move and the checks, so WorldBounds has to follow the position at
    // once.
    island.object().localPosition = glm::vec3(0.0f, height, 0.0f);
    EXPECT_TRUE(box.WorldBounds().Intersects(CellBounds(0, 0))) << height;
    for (const auto& [dq, dr] : kSideOffsets)
      EXPECT_FALSE(box.WorldBounds().Intersects(CellBounds(dq, dr)))
          << height << " side (" << dq << ", " << dr << ")";
  }
  // Half way to the neighbour on side 1 it is over both cells.
  island.object().localPosition = 0.5f * CellCentre(1, 0, 1.0f, HexOrientation::Flat);
  // Height is set second because the assignment above replaces the whole vector.
  island.object().localPosition.y = 0.5f;
  EXPECT_TRUE(box.WorldBounds().Intersects(CellBounds(0, 0)));
  EXPECT_TRUE(box.WorldBounds().Intersects(CellBounds(1, 0)));
}

TEST_F(IslandFixture, CartPartAtTheCenterTouchesItsTrigger) {
  Island& island = Make("city", false, CellCentre(1, 2, 1.0f, HexOrientation::Flat));
  Object& centre = *island.object().Child("Center");
  const Collider& target = *centre.Get<Collider>();
  EXPECT_TRUE(target.isTrigger);
  Object& cart = scene.Copy(*templates.cart);
  Object& wagon = *cart.Child("Wagon");
  // The wagon is a child of the cart, so it is placed by world position; a local one would be
  // counted from the cart.
  wagon.SetWorldPosition(centre.WorldPosition());
  EXPECT_TRUE(wagon.Get<Collider>()->WorldBounds().Intersects(target.WorldBounds()));
  // The neighbouring island's centre is far out of reach.
  Island& other = Make("path", false, CellCentre(1, 3, 1.0f, HexOrientation::Flat));
  // Cell (1, 3) is the side 0 neighbour of (1, 2), as the difference is (0, 1). A wagon standing
  // at one centre must not set off the trigger of the next.
  EXPECT_FALSE(wagon.Get<Collider>()->WorldBounds().Intersects(
      other.object().Child("Center")->Get<Collider>()->WorldBounds()));
}

}  // namespace
}  // namespace tl
