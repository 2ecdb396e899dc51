/*
 * Builds the island and cart templates in a scene of its own for each test, then checks how the
 * looks stand, smoke, turn and move. Resting looks are judged by the world heights of their mesh
 * corners, measured through HeightRange. Moving ones are judged by running frames of kStep and
 * comparing a pose saved beforehand with the one afterwards. Tests that count or measure the
 * pieces of a ring call Generate on it first, without waiting for a frame.
 */
#include "content/island_looks.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/island_template.h"
#include "content/look_parts.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/decoration.h"
#include "presentation/motion.h"
#include "transport/cart.h"

namespace tl {
namespace {

// Seconds per frame; ten frames make a sixth of a second.
constexpr float kStep = 1.0f / 60.0f;

class LooksFixture : public ::testing::Test {
 protected:
  Scene scene;
  // Members initialise in declaration order: the scene must exist before the library, and the
  // library is already hidden when the templates are built from it.
  Object& library = Hidden(scene.Create("Library"));
  IslandTemplates templates = BuildIslandTemplates(scene, library);

  Object& Island() const { return *templates.island; }

 private:
  static Object& Hidden(Object& object) {
    object.Hide();
    return object;
  }
};

// The lowest and highest world heights of the mesh corners below `piece`, hidden ones included.
glm::vec2 HeightRange(const Object& piece) {
  // The range starts inside out, so the first corner replaces both ends. A piece without meshes
  // keeps (1e9, -1e9) and fails the height checks instead of passing by accident.
  glm::vec2 range(1e9f, -1e9f);
  for (const MeshDisplay* display : piece.GetInChildren<MeshDisplay>(true))
    for (const glm::vec3& corner : display->mesh->vertices) {
      // Corners are stored in the mesh's own space; ToWorld brings in the scale, turn and position
      // of the object that draws them.
      const float y = display->object().ToWorld(corner).y;
      range = glm::vec2(std::min(range.x, y), std::max(range.y, y));
    }
  return range;
}

float LowestPoint(const Object& piece) {
  return HeightRange(piece).x;
}

TEST_F(LooksFixture, SizedSidePiecesStandOnTheTopSurfaceAtAnySize) {
  for (PropGenerator* ring : Island().GetInChildren<PropGenerator>(true)) ring->Generate();
  // Counts the pieces measured, so that the loop cannot pass by finding none. The expected total
  // is 7 * 6 + 5 = 47.
  int sized = 0;
  for (Prop* prop : Island().GetInChildren<Prop>(true)) {
    // A minScale of zero or less marks a prop without a size range; it is neither measured nor
    // counted.
    if (prop->minScale <= 0.0f) continue;
    ++sized;
    Object& piece = prop->object();
    for (float scale : {prop->minScale, 1.0f, prop->maxScale}) {
      // Scaling works about the piece's own origin, so the lowest point stays put only if it is
      // level with that origin. A base 0.1 above it would sink to 0.05 at scale 0.5.
      piece.localScale = glm::vec3(scale);
      EXPECT_NEAR(LowestPoint(piece), looks::kIslandTop, 1e-4f)
          << piece.parent()->parent()->name() << "/" << piece.name() << " at size " << scale;
    }
  }
  // Forest, mountain, crops, village, fisher, mine and lodge each have a ring of six; the rocks
  // look has five boulders.
  EXPECT_EQ(sized, 7 * 6 + 5);
}

TEST_F(LooksFixture, WorkingChimneysSmokeOnlyWhileShown) {
  for (const char* look : {"Mesh/Lodge/Chimney", "Mesh/Mine/Chimney"}) {
    Object* chimney = Island().Find(look);
    ASSERT_NE(chimney, nullptr) << look;
    Object* smoke = chimney->Child("Smoke");
    ASSERT_NE(smoke, nullptr) << look;
    ASSERT_NE(smoke->Get<SmokeEmitter>(), nullptr) << look;
    const auto puffs = smoke->GetInChildren<ParticleEffect>(true);
    ASSERT_GE(puffs.size(), 2u) << look;
    for (const ParticleEffect* puff : puffs) {
      EXPECT_TRUE(puff->loop) << look;
      // The puffs loop but do not begin by themselves, so something else has to start them.
      EXPECT_FALSE(puff->playOnStart) << look;
    }
    // The smoke rises from the chimney's top.
    const glm::vec2 stack = HeightRange(*chimney);
    // The allowed band is narrow and leans upwards: for a chimney top at height 1.0 the smoke may
    // sit from 0.99 to 1.1.
    EXPECT_GE(smoke->WorldPosition().y, stack.y - 0.01f) << look;
    EXPECT_LE(smoke->WorldPosition().y, stack.y + 0.1f) << look;
  }
}

TEST_F(LooksFixture, MillSailsTurnWithTheCropsAnimation) {
  Object* crops = Island().Find("Mesh/Crops");
  ASSERT_NE(crops, nullptr);
  // The switch the game turns on and off for the crops look.
  AnimationSwitch* animation = crops->GetInChild<AnimationSwitch>(true);
  ASSERT_NE(animation, nullptr);
  Spinner* spinner = crops->Find("Mill/Sails")->Get<Spinner>();
  ASSERT_NE(spinner, nullptr);
  scene.Frame(kStep);
  animation->playing = false;
  // The angle is saved after the switch is turned off, so any turning in the next ten frames shows
  // up as a difference.
  const float stopped = spinner->angle();
  for (int i = 0; i < 10; ++i) scene.Frame(kStep);
  EXPECT_FLOAT_EQ(spinner->angle(), stopped);
  animation->playing = true;
  for (int i = 0; i < 10; ++i) scene.Frame(kStep);
  EXPECT_NE(spinner->angle(), stopped);
}

TEST_F(LooksFixture, EveryFisherBoatBobs) {
  Object* ring = Island().Find("Mesh/Fisher/Props");
  ASSERT_NE(ring, nullptr);
  ring->Get<PropGenerator>()->Generate();
  ASSERT_EQ(ring->ChildCount(), 6u);
  for (const auto& piece : ring->children()) {
    Object* boat = piece->Find("Object/Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_NE(boat->Get<Bobbing>(), nullptr);
    // Afloat: its keel at the water of the harbour, on the island's top.
    EXPECT_NEAR(LowestPoint(*boat), looks::kIslandTop, 0.02f);
  }
}

TEST_F(LooksFixture, CartWheelsRollAndHorseLegsWalkAsTheCartMoves) {
  for (Object* cart : {templates.cart.get(), templates.winCart.get()}) {
    ASSERT_NE(cart, nullptr);
    Object& copy = scene.Copy(*cart, &scene.root());
    // With speed zero the travel comes from the steps below: 20 moves of 0.01, or 0.2 along z.
    for (Cart* part : copy.GetInChildren<Cart>(true)) part->speed = 0.0f;
    Object* wagon = copy.Child("Wagon");
    // The horse may stand beside the wagon or hang below it; both layouts are accepted.
    Object* horse = copy.Child("Horse") ? copy.Child("Horse") : wagon->Child("Horse");
    ASSERT_NE(horse, nullptr) << cart->name();
    for (const char* axle : {"FrontWheels", "RearWheels"})
      ASSERT_NE(wagon->Child(axle), nullptr) << cart->name() << " " << axle;
    for (const char* legs : {"FrontLegs", "HindLegs"})
      ASSERT_NE(horse->Child(legs), nullptr) << cart->name() << " " << legs;
    scene.Frame(kStep);
    // The starting poses are read after one frame, so a pose set up during that first frame is not
    // mistaken for movement.
    const glm::quat wheel = wagon->Child("FrontWheels")->localRotation;
    const glm::quat leg = horse->Child("FrontLegs")->localRotation;
    for (int i = 0; i < 20; ++i) {
      copy.localPosition.z += 0.01f;
      scene.Frame(kStep);
    }
    EXPECT_NE(wagon->Child("FrontWheels")->localRotation, wheel) << cart->name();
    EXPECT_NE(horse->Child("FrontLegs")->localRotation, leg) << cart->name();
  }
}

TEST_F(LooksFixture, ForestGrovesOfferThreeTreeForms) {
  Object* trees = Island().Find("Mesh/Forest/Props/Grove/Trees");
  ASSERT_NE(trees, nullptr);
  ASSERT_EQ(trees->ChildCount(), 3u);
  std::vector<size_t> sizes;
  for (const auto& tree : trees->children()) {
    const MeshDisplay* display = tree->Get<MeshDisplay>();
    ASSERT_NE(display, nullptr);
    // The length of the triangle list stands in for the form of a tree. The final check fails only
    // if all three lengths agree; 30, 30 and 42 would pass.
    sizes.push_back(display->mesh->triangles.size());
  }
  // Different forms, not one tree three times.
  EXPECT_FALSE(sizes[0] == sizes[1] && sizes[1] == sizes[2]);
}

}  // namespace
}  // namespace tl
