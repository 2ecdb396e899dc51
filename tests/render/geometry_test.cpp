#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/line_geometry.h"
#include "render/particles.h"
#include "render/sea_pass.h"

namespace tl {
namespace {

// The view looks straight down, so lines on the ground are broadened within the ground plane.
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);

TEST(LineGeometryTest, SegmentsAreAsWideAsAskedAcrossTheView) {
  LineBuilder builder;
  std::vector<LineQuad> quads;
  LineStyle style;
  style.startWidth = 0.2f;
  style.endWidth = 0.6f;
  const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 0, 0}};
  builder.Build(points, style, kDown, quads);
  ASSERT_EQ(quads.size(), 1u);
  // Corners 0 and 3 lie at the segment's start, 1 and 2 at its end; the other line tests rely on
  // this order too.
  const LineQuad& q = quads[0];
  EXPECT_NEAR(glm::length(q.corners[0] - q.corners[3]), 0.2f, 1e-5f);
  EXPECT_NEAR(glm::length(q.corners[1] - q.corners[2]), 0.6f, 1e-5f);
  // Broadened across both the segment and the view: along z here, staying in the plane.
  for (const glm::vec3& corner : q.corners) EXPECT_NEAR(corner.y, 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(q.corners[0].z - q.corners[3].z), 0.2f, 1e-5f);
}

TEST(LineGeometryTest, CornersAreMitredAndColoursBlendByLength) {
  LineBuilder builder;
  std::vector<LineQuad> quads;
  LineStyle style;
  style.startWidth = style.endWidth = 0.2f;
  style.startColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  style.endColour = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
  // An L: 1 unit along x, then 3 along z.
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}};
  builder.Build(points, style, kDown, quads);
  ASSERT_EQ(quads.size(), 2u);
  // The two quads share their corner points at the bend, pushed out by sqrt(2) half widths.
  EXPECT_EQ(quads[0].corners[1], quads[1].corners[0]);
  EXPECT_EQ(quads[0].corners[2], quads[1].corners[3]);
  // At a right angle the mitre is the half width over cos 45°: 0.1 / 0.7071 is about 0.1414.
  EXPECT_NEAR(glm::length(quads[0].corners[1] - glm::vec3(1, 0, 0)), 0.1f * std::sqrt(2.0f), 1e-5f);
  // The bend lies 1 unit along a line of 4, so its colour is a quarter of the way; blending by
  // point number would give 0.5.
  EXPECT_NEAR(quads[0].colours[1].r, 0.25f, 1e-5f);
  EXPECT_NEAR(quads[1].colours[1].r, 1.0f, 1e-5f);
}

// A line whose last point equals its first is closed: its first and last quads share corners
// there, as at any other bend, instead of ending square.
TEST(LineGeometryTest, ClosedLoopsJoinAtTheirStart) {
  LineBuilder builder;
  std::vector<LineQuad> quads;
  const std::vector<glm::vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};
  builder.Build(square, LineStyle{}, kDown, quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads.front().corners[0], quads.back().corners[1]);
  EXPECT_EQ(quads.front().corners[3], quads.back().corners[2]);
}

TEST(LineGeometryTest, TooFewDistinctPointsDrawNothing) {
  LineBuilder builder;
  for (const std::vector<glm::vec3>& points :
       {std::vector<glm::vec3>{}, {{1, 0, 1}}, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}}) {
    std::vector<LineQuad> quads;
    builder.Build(points, LineStyle{}, kDown, quads);
    EXPECT_TRUE(quads.empty()) << points.size();
  }
  // Repeated points inside a line are skipped, not drawn as broken joins.
  std::vector<LineQuad> quads;
  const std::vector<glm::vec3> repeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  builder.Build(repeated, LineStyle{}, kDown, quads);
  // Four points would make three segments, but the repeated one has no length and so no direction
  // to broaden across.
  EXPECT_EQ(quads.size(), 2u);
}

BurstState Burst(const char* kind, float age) {
  BurstState burst;
  burst.kind = kind;
  burst.count = 30;
  burst.lifetime = 2.0f;
  burst.age = age;
  burst.colour = glm::vec4(1.0f, 0.5f, 0.2f, 1.0f);
  // The fixed seed makes bursts of different ages comparable, as the same particles at other
  // moments.
  burst.seed = 7;
  return burst;
}

// Distances are taken from the origin, and the list must not be empty; the test checks the sizes
// before calling this.
float MeanDistance(const std::vector<Particle>& particles) {
  float sum = 0.0f;
  for (const Particle& p : particles) sum += glm::length(p.position);
  return sum / static_cast<float>(particles.size());
}

TEST(ParticlesTest, BurstsSpreadAndFadeOverTheirLifetime) {
  for (const char* kind : {"firework", "splash", "puff"}) {
    std::vector<Particle> early, late, over;
    SimulateBurst(Burst(kind, 0.1f), early);
    SimulateBurst(Burst(kind, 1.8f), late);
    // An age equal to the lifetime already counts as over and leaves no particles.
    SimulateBurst(Burst(kind, 2.0f), over);
    ASSERT_EQ(early.size(), 30u) << kind;
    ASSERT_EQ(late.size(), 30u) << kind;
    EXPECT_TRUE(over.empty()) << kind;
    EXPECT_GT(MeanDistance(late), MeanDistance(early)) << kind;
    EXPECT_GT(early[0].colour.a, 0.5f) << kind;
    EXPECT_LT(late[0].colour.a, 0.25f) << kind;
  }
}

// A "fade" burst (a firework without motion) keeps every spark where it lit while it fades away.
TEST(ParticlesTest, AFadeHoldsItsSparksStillWhileTheyFade) {
  std::vector<Particle> early, late, over;
  SimulateBurst(Burst("fade", 0.1f), early);
  SimulateBurst(Burst("fade", 1.8f), late);
  SimulateBurst(Burst("fade", 2.0f), over);
  ASSERT_EQ(early.size(), 30u);
  ASSERT_EQ(late.size(), early.size());
  EXPECT_TRUE(over.empty());
  for (size_t i = 0; i < early.size(); ++i) {
    EXPECT_EQ(early[i].position, late[i].position) << i;
    EXPECT_EQ(early[i].radius, late[i].radius) << i;
    EXPECT_GT(early[i].colour.a, late[i].colour.a) << i;
  }
  EXPECT_GT(MeanDistance(early), 0.3f) << "the sparks stand apart";
}

TEST(ParticlesTest, SameSeedSameBurstAndCountIsCapped) {
  std::vector<Particle> a, b, c;
  SimulateBurst(Burst("firework", 0.5f), a);
  SimulateBurst(Burst("firework", 0.5f), b);
  BurstState other = Burst("firework", 0.5f);
  other.seed = 8;
  SimulateBurst(other, c);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  // Another seed has to change the very first particle, or the match above would say nothing about
  // the seed.
  EXPECT_NE(a[0].position, c[0].position);

  BurstState huge = Burst("puff", 0.5f);
  huge.count = 1000000;
  std::vector<Particle> many;
  SimulateBurst(huge, many);
  // The result is exactly the cap: a count that is too large is cut down, not refused.
  EXPECT_EQ(many.size(), static_cast<size_t>(kMaxBurstParticles));
  BurstState none = Burst("puff", 0.5f);
  // With a lifetime of zero the burst is over at any age, and its age can't be divided by it.
  none.lifetime = 0.0f;
  std::vector<Particle> empty;
  SimulateBurst(none, empty);
  EXPECT_TRUE(empty.empty());
}

glm::mat4 CameraAt(const glm::vec3& eye, const glm::vec3& target) {
  // The inverse of a view matrix is the camera's placement in the world. The up vector is -z
  // because a camera looking straight down would be parallel to the usual y axis, which leaves
  // lookAt without a sideways direction.
  return glm::inverse(glm::lookAt(eye, target, glm::vec3(0.0f, 0.0f, -1.0f)));
}

TEST(SeaAreaTest, CoversWhatTheCameraSeesOfTheSea) {
  SeaArea down = SeaAreaInView(CameraAt({3, 10, -2}, {3, 0, -2}), {4.0f, 2.0f});
  EXPECT_NEAR(down.centre.x, 3.0f, 1e-4f);
  // The centre is a point on the ground, so its y holds the world's z.
  EXPECT_NEAR(down.centre.y, -2.0f, 1e-4f);
  EXPECT_GE(down.halfExtent, 4.0f);
  EXPECT_TRUE(down.coversView);

  // Tilted, the view reaches further along the ground than across it.
  glm::mat4 tilted =
      glm::inverse(glm::lookAt(glm::vec3(0, 10, 10), glm::vec3(0), glm::vec3(0, 1, 0)));
  SeaArea slanted = SeaAreaInView(tilted, {4.0f, 4.0f});
  // The camera looks down at 45 degrees, which stretches the view's 4 units along the ground to 4
  // / cos 45°, about 5.66.
  EXPECT_GE(slanted.halfExtent, 4.0f * std::sqrt(2.0f));

  glm::mat4 level =
      glm::inverse(glm::lookAt(glm::vec3(0, 1, 10), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)));
  // A level view never meets the sea at a definite distance, so the area is empty and doesn't
  // cover the view.
  EXPECT_EQ(SeaAreaInView(level, {4.0f, 4.0f}).halfExtent, 0.0f);
  EXPECT_FALSE(SeaAreaInView(level, {4.0f, 4.0f}).coversView);

  // Nearly level, the view reaches further than the drawn sea: the background must be cleared.
  glm::mat4 grazing =
      glm::inverse(glm::lookAt(glm::vec3(0, 1, 10), glm::vec3(0, 0.75f, 0), glm::vec3(0, 1, 0)));
  // The view drops 0.25 over 10 units, so a half height of 200 stretches to about 8000 along the
  // ground. An area is still returned, but it must report that it leaves part of the view open.
  SeaArea far = SeaAreaInView(grazing, {200.0f, 200.0f});
  EXPECT_GT(far.halfExtent, 0.0f);
  EXPECT_FALSE(far.coversView);
}

}  // namespace
}  // namespace tl
