/*
 * Checks the components that vary scenery: random size and angle, random flips and child picks,
 * rings of copies, and steady movement. A typical test builds objects in a fresh scene, sets the
 * component's fields, runs one frame so that the component acts, and reads the transforms back.
 * The ring tests call Generate directly instead and need no frame for it. Random results are
 * checked by their range and by how many different values many objects produce, not by exact
 * numbers.
 */
#include "presentation/decoration.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::quat Turn(float degrees, const glm::vec3& axis = kUp) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

// The turn about the vertical axis in degrees, in [0, 360).
float Heading(const glm::quat& rotation) {
  // The small tolerance keeps a rounding error just below zero from turning into nearly 360: -90
  // becomes 270, but -0.0005 becomes 0.
  const float degrees = YawDegrees(rotation);
  return degrees < -1e-3f ? degrees + 360.0f : std::max(0.0f, degrees);
}

struct ScaleCase {
  float minScale, maxScale;
  // Whether a random size is drawn; otherwise the configured scale stays.
  bool draws;
};

class PropScale : public ::testing::TestWithParam<ScaleCase> {};

// Each of the 40 pieces starts with unequal axes, so equal axes afterwards show that the
// configured scale was replaced and not multiplied. The tilt has to survive exactly, since no
// random angle was asked for.
TEST_P(PropScale, DrawsOneFactorForAllAxesOrKeepsTheConfiguredScale) {
  const ScaleCase& c = GetParam();
  Scene scene;
  const glm::vec3 configured(2.0f, 3.0f, 4.0f);
  const glm::quat tilt = Turn(30.0f, glm::vec3(1.0f, 0.0f, 0.0f));
  std::vector<Object*> pieces;
  for (int i = 0; i < 40; ++i) {
    Object& piece = scene.Create("Piece");
    piece.localScale = configured;
    piece.localRotation = tilt;
    auto& prop = piece.Add<Prop>();
    prop.minScale = c.minScale;
    prop.maxScale = c.maxScale;
    pieces.push_back(&piece);
  }
  scene.Frame(kStep);
  std::set<float> sizes;
  for (Object* piece : pieces) {
    EXPECT_EQ(piece->localRotation, tilt);
    if (!c.draws) {
      EXPECT_EQ(piece->localScale, configured);
      continue;
    }
    const glm::vec3 s = piece->localScale;
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_GE(s.x, c.minScale);
    EXPECT_LE(s.x, c.maxScale);
    sizes.insert(s.x);
  }
  if (c.draws) {
    // The range check alone would pass if each piece got the same size; many distinct sizes show
    // separate draws.
    EXPECT_GT(sizes.size(), 10u);
  }
}

// A lower bound of zero or less switches the draw off, even when the upper bound is positive.
INSTANTIATE_TEST_SUITE_P(Ranges, PropScale,
                         ::testing::Values(ScaleCase{0.8f, 1.2f, true},
                                           ScaleCase{0.0f, 5.0f, false},
                                           ScaleCase{-1.0f, 2.0f, false}));

TEST(Prop, RandomAngleTurnsByWholeDegreesAboutTheVerticalOnly) {
  Scene scene;
  const glm::vec3 configured(1.5f);
  std::vector<Object*> pieces;
  for (int i = 0; i < 60; ++i) {
    Object& piece = scene.Create("Piece");
    piece.localScale = configured;
    // The starting turn leans about a diagonal axis, so the near-zero x and z checked below show
    // that the random turn replaces it instead of adding to it.
    piece.localRotation = Turn(40.0f, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    piece.Add<Prop>().randomAngle = true;
    pieces.push_back(&piece);
  }
  scene.Frame(kStep);
  std::set<int> headings;
  for (Object* piece : pieces) {
    const glm::quat q = piece->localRotation;
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    const float heading = Heading(q);
    EXPECT_NEAR(heading, std::round(heading), 1e-3f);
    EXPECT_GE(heading, 0.0f);
    // Headings are whole degrees, so this makes 359 the largest one; a full turn counts as 0.
    EXPECT_LT(heading, 359.5f);
    EXPECT_EQ(piece->localScale, configured);
    headings.insert(static_cast<int>(std::round(heading)));
  }
  // More than 20 different headings from 60 pieces rule out coarse steps such as quarter turns.
  EXPECT_GT(headings.size(), 20u);
}

TEST(Prop, DrawsOnlyOnceItsObjectIsShown) {
  Scene scene;
  Object& holder = scene.Create("Holder");
  holder.Hide();
  Object& piece = scene.Create("Piece", &holder);
  auto& prop = piece.Add<Prop>();
  // The range leaves out the starting scale of 1, so a draw made too early would show in the first
  // check.
  prop.minScale = 2.0f;
  prop.maxScale = 3.0f;
  scene.Frame(kStep);
  EXPECT_EQ(piece.localScale, glm::vec3(1.0f));
  holder.Show();
  scene.Frame(kStep);
  EXPECT_GE(piece.localScale.x, 2.0f);
}

// An object with `children` named children, the given shown flags.
Object& WithChildren(Scene& scene, const std::vector<bool>& shown) {
  Object& tile = scene.Create("Tile");
  for (size_t i = 0; i < shown.size(); ++i) scene.Create("Child", &tile).Show(shown[i]);
  return tile;
}

size_t ShownChildren(const Object& object) {
  size_t count = 0;
  for (const auto& child : object.children()) count += child->shownSelf() ? 1 : 0;
  return count;
}

TEST(RandomTile, WithNothingSetChangesNothing) {
  Scene scene;
  Object& tile = WithChildren(scene, {true, false, true});
  tile.localScale = glm::vec3(2.0f, 3.0f, 4.0f);
  tile.Add<RandomTile>();
  scene.Frame(kStep);
  EXPECT_EQ(tile.localScale, glm::vec3(2.0f, 3.0f, 4.0f));
  EXPECT_TRUE(tile.ChildAt(0).shownSelf());
  EXPECT_FALSE(tile.ChildAt(1).shownSelf());
  EXPECT_TRUE(tile.ChildAt(2).shownSelf());
}

// The size of the vertical scale stays 3, so the set can hold only 3 and -3; finding two entries
// means that some tiles were flipped and others were not.
TEST(RandomTile, FlipYMirrorsOnlyTheVerticalScale) {
  Scene scene;
  std::vector<Object*> tiles;
  for (int i = 0; i < 40; ++i) {
    Object& tile = scene.Create("Tile");
    tile.localScale = glm::vec3(2.0f, 3.0f, 4.0f);
    tile.Add<RandomTile>().flipY = true;
    tiles.push_back(&tile);
  }
  scene.Frame(kStep);
  std::set<float> signs;
  for (Object* tile : tiles) {
    EXPECT_EQ(tile->localScale.x, 2.0f);
    EXPECT_EQ(tile->localScale.z, 4.0f);
    EXPECT_EQ(std::abs(tile->localScale.y), 3.0f);
    signs.insert(tile->localScale.y);
  }
  EXPECT_EQ(signs.size(), 2u);
}

struct PickCase {
  int32_t randomChild;
  std::vector<bool> children;
  size_t minShown, maxShown;
};

class RandomTilePicks : public ::testing::TestWithParam<PickCase> {};

// The number shown is itself random, so each case runs over 20 seeds and checks bounds. A fresh
// scene for each seed keeps one pick from affecting the next.
TEST_P(RandomTilePicks, ShowsBetweenOneAndRandomChildChildren) {
  const PickCase& c = GetParam();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Scene scene;
    // Seeding comes before the frame in which the pick is made, so a failure can be repeated from
    // the seed in its message.
    scene.random().Seed(seed);
    Object& tile = WithChildren(scene, c.children);
    tile.Add<RandomTile>().randomChild = c.randomChild;
    scene.Frame(kStep);
    EXPECT_GE(ShownChildren(tile), c.minShown) << "seed " << seed;
    EXPECT_LE(ShownChildren(tile), c.maxShown) << "seed " << seed;
  }
}

// A limit of 3 with one hidden child has to show that child, so the limit is cut to the child
// count and hidden children can be picked. With three of five shown at first and a limit of 2,
// children outside the pick have to be hidden.
INSTANTIATE_TEST_SUITE_P(
    Counts, RandomTilePicks,
    ::testing::Values(PickCase{1, {true, true, true, true}, 1, 1}, PickCase{3, {false}, 1, 1},
                      PickCase{2, {true, false, true, false, true}, 1, 2},
                      // No children to pick from: nothing to show, and nothing breaks.
                      PickCase{2, {}, 0, 0}));

TEST(PropGenerator, TurnsTheSingleChildIntoARingOfSix) {
  Scene scene;
  Object& ring = scene.Create("Ring");
  Object& piece = scene.Create("Piece", &ring);
  piece.localPosition = glm::vec3(0.0f, 0.3f, 0.0f);
  piece.localScale = glm::vec3(0.5f);
  piece.localRotation = Turn(10.0f);
  auto& prop = piece.Add<Prop>();
  prop.minScale = 1.0f;
  prop.maxScale = 4.0f;
  auto& generator = ring.Add<PropGenerator>();
  // No frame has run yet, so the piece still has its configured scale of 0.5 and the copies can be
  // compared with it exactly.
  generator.Generate();

  ASSERT_EQ(ring.ChildCount(), 6u);
  EXPECT_EQ(&ring.ChildAt(0), &piece);
  EXPECT_NEAR(Heading(piece.localRotation), 10.0f, 1e-3f);
  // Copy k is turned by 10 + 60k degrees, from 70 to 310; the piece itself stays at 10 and
  // completes the circle.
  const float expected[] = {70.0f, 130.0f, 190.0f, 250.0f, 310.0f};
  for (size_t k = 1; k < 6; ++k) {
    const Object& copy = ring.ChildAt(k);
    EXPECT_EQ(copy.name(), "Piece");
    EXPECT_NEAR(Heading(copy.localRotation), expected[k - 1], 1e-3f) << k;
    EXPECT_NEAR(copy.localRotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(copy.localRotation.z, 0.0f, 1e-6f);
    EXPECT_EQ(copy.localPosition, piece.localPosition);
    EXPECT_EQ(copy.localScale, piece.localScale);
    EXPECT_NE(copy.Get<Prop>(), nullptr);
  }
  // Asking again changes nothing.
  generator.Generate();
  EXPECT_EQ(ring.ChildCount(), 6u);

  // Each copy's prop draws its own size.
  scene.Frame(kStep);
  std::set<float> sizes;
  for (const auto& child : ring.children()) sizes.insert(child->localScale.x);
  EXPECT_GT(sizes.size(), 1u);
}

// The ring's own 20 degrees have to count: from the child's local 10 alone, the first copy would
// stand at 70 instead of 90.
TEST(PropGenerator, UsesTheChildsTurnInTheWorld) {
  Scene scene;
  Object& ring = scene.Create("Ring");
  ring.localRotation = Turn(20.0f);
  Object& piece = scene.Create("Piece", &ring);
  piece.localRotation = Turn(10.0f);
  ring.Add<PropGenerator>().Generate();
  ASSERT_EQ(ring.ChildCount(), 6u);
  // The world turn 30° plus 60° is set relative to the ring.
  EXPECT_NEAR(Heading(ring.ChildAt(1).localRotation), 90.0f, 1e-3f);
}

// Copies are made from a single child, so two children stay two and an empty holder stays empty
// without a failure.
TEST(PropGenerator, LeavesAnExistingRingOrAnEmptyHolderAlone) {
  Scene scene;
  Object& pair = WithChildren(scene, {true, true});
  pair.Add<PropGenerator>().Generate();
  EXPECT_EQ(pair.ChildCount(), 2u);
  Object& empty = scene.Create("Empty");
  empty.Add<PropGenerator>().Generate();
  EXPECT_EQ(empty.ChildCount(), 0u);
}

TEST(DecoGenerator, HoldsItsDefaultsAndMakesNothing) {
  Scene scene;
  Object& holder = WithChildren(scene, {true});
  auto& deco = holder.Add<DecoGenerator>();
  EXPECT_EQ(deco.min, 0);
  EXPECT_EQ(deco.max, 3);
  deco.Generate();
  EXPECT_EQ(holder.ChildCount(), 1u);
  // The holder and its child are the two objects; the scene's root is not part of this count.
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

// The parent's scale and turn must not affect the velocity. Thirty frames of 1/60 s at 2 units per
// second give 1 unit along the world's z axis; taken in the parent's space, the same vector would
// lead 2 units along x.
TEST(Movement, MovesAtItsVelocityWhileShown) {
  Scene scene;
  Object& parent = scene.Create("Parent");
  parent.localScale = glm::vec3(2.0f);
  parent.localRotation = Turn(90.0f);
  Object& mover = scene.Create("Mover", &parent);
  mover.Add<Movement>().movementVector = glm::vec3(0.0f, 0.0f, 2.0f);
  const glm::vec3 start = mover.WorldPosition();
  for (int frame = 0; frame < 30; ++frame) scene.Frame(kStep);
  const glm::vec3 moved = mover.WorldPosition() - start;
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 1.0f, 1e-4f);

  // The distance stays at 1 after another half second, so hiding the parent stops the mover too.
  parent.Hide();
  for (int frame = 0; frame < 30; ++frame) scene.Frame(kStep);
  EXPECT_NEAR(mover.WorldPosition().z - start.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tl
