/*
 * Checks collision geometry at three levels: single colliders against rays and bounds, the scene's
 * queries and trigger reports, and the mesh data beneath them. A collider takes its world shape
 * from its object's transform, so the tests move, scale or turn the object and compare with
 * distances worked out by hand. Scene queries leave out hidden objects, and triggers too unless
 * asked for. Trigger contacts come from running a frame, which reports an overlap when it begins,
 * and not again while it lasts, to components on both objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/collider.h"
#include "engine/mesh.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "probe.h"

namespace tl {
namespace {

using probes::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Half the diagonal of a unit square: how far a unit box turned by 45 degrees about y reaches
// along x or z.
constexpr float kHalfRoot2 = 0.70710678f;

glm::quat AboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A unit square in the x-z plane, its front face up.
std::shared_ptr<const Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>();
  // This vertex order makes the cross product of the first two edges point to +y.
  mesh->vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

TEST(ColliderRaycast, BoxIsTheExactOrientedBox) {
  struct Case {
    const char* name;
    glm::vec3 position, scale;
    float yaw;
    glm::vec3 boxCenter, boxSize;
    Ray ray;
    // Measured along the ray from its origin; empty means a miss.
    std::optional<float> distance;
  };
  const Ray down{{0, 0, 5}, {0, 0, -1}};
  const Ray along{{-5, 0, 0}, {1, 0, 0}};
  // The near face sets the distance. With scale 2 the local centre 0, 0, 1 moves to z = 2 and the
  // half size becomes 1, so the ray from z = 5 meets z = 3 after 2. A side of 4 turned by 90
  // degrees lies along x and reaches to -2, which is 3 from the start. The ray at x = 0.75 passes
  // just outside the turned box's 0.7071.
  const Case cases[] = {
      {"unit", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, down, 4.5f},
      {"scaled", {0, 0, 0}, {2, 2, 2}, 0, {0, 0, 0}, {1, 1, 1}, down, 4.0f},
      {"moved", {0, 0, 1}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, down, 3.5f},
      {"centre scaled", {0, 0, 0}, {2, 2, 2}, 0, {0, 0, 1}, {1, 1, 1}, down, 2.0f},
      {"turned 45", {0, 0, 0}, {1, 1, 1}, 45, {0, 0, 0}, {1, 1, 1}, along, 5.0f - kHalfRoot2},
      {"long side turned", {0, 0, 0}, {1, 1, 4}, 90, {0, 0, 0}, {1, 1, 1}, along, 3.0f},
      {"beside", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, {{2, 0, 5}, {0, 0, -1}}, {}},
      {"behind", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, {{0, 0, 5}, {0, 0, 1}}, {}},
      {"turned away",
       {0, 0, 0},
       {1, 1, 1},
       45,
       {0, 0, 0},
       {1, 1, 1},
       {{0.75f, 0, 5}, {0, 0, -1}},
       {}},
      {"from inside", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, {{0, 0, 0}, {0, 0, -1}}, 0.0f},
  };
  for (const auto& c : cases) {
    Scene scene;
    Object& object = scene.Create(c.name);
    object.localPosition = c.position;
    object.localScale = c.scale;
    object.localRotation = AboutY(c.yaw);
    Collider& collider = object.Add<Collider>();
    collider.boxCenter = c.boxCenter;
    collider.boxSize = c.boxSize;
    auto hit = collider.Raycast(c.ray);
    // Stops the test before a mismatch could read an empty distance below.
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
    if (hit) {
      EXPECT_NEAR(*hit, *c.distance, 1e-5f) << c.name;
    }
  }
}

TEST(ColliderRaycast, MeshIsHitFromEitherFace) {
  Scene scene;
  Object& object = scene.Create("Cell");
  object.localPosition = {0, 1, 0};
  object.localScale = {4, 1, 4};
  Collider& collider = object.Add<Collider>();
  collider.shape = Collider::Shape::Mesh;
  collider.mesh = Quad();

  // x = 1.5 would miss the unit square but lies inside the scaled one, which reaches 2. The plane
  // sits at y = 1, so it is 4 below the first origin and 6 above the second.
  auto fromAbove = collider.Raycast({{1.5f, 5, 1.5f}, {0, -1, 0}});
  auto fromBelow = collider.Raycast({{-1.5f, -5, 0}, {0, 1, 0}});
  ASSERT_TRUE(fromAbove);
  ASSERT_TRUE(fromBelow);
  EXPECT_NEAR(*fromAbove, 4.0f, 1e-5f);
  EXPECT_NEAR(*fromBelow, 6.0f, 1e-5f);
  EXPECT_FALSE(collider.Raycast({{2.5f, 5, 0}, {0, -1, 0}}));  // outside the scaled square
  EXPECT_FALSE(collider.Raycast({{0, 5, 0}, {1, 0, 0}}));      // parallel to it

  // A mesh shape without a mesh counts as a miss.
  collider.mesh = nullptr;
  EXPECT_FALSE(collider.Raycast({{0, 5, 0}, {0, -1, 0}}));
}

TEST(ColliderBounds, WorldBoundsCoverTheTransformedShape) {
  Scene scene;
  Object& parent = scene.Create("Parent");
  parent.localPosition = {10, 0, 0};
  Object& object = scene.Create("Box", &parent);
  object.localRotation = AboutY(45);
  Collider& box = object.Add<Collider>();
  Bounds b = box.WorldBounds();
  // The turned box widens to 0.7071 on x and z but keeps 0.5 on y, and the parent shifts x by 10.
  EXPECT_NEAR(b.min.x, 10 - kHalfRoot2, 1e-5f);
  EXPECT_NEAR(b.max.x, 10 + kHalfRoot2, 1e-5f);
  EXPECT_NEAR(b.min.y, -0.5f, 1e-5f);
  EXPECT_NEAR(b.max.z, kHalfRoot2, 1e-5f);

  Object& cell = scene.Create("Cell");
  cell.localPosition = {0, 2, 0};
  cell.localScale = {2, 1, 3};
  Collider& mesh = cell.Add<Collider>();
  mesh.shape = Collider::Shape::Mesh;
  mesh.mesh = Quad();
  Bounds m = mesh.WorldBounds();
  EXPECT_EQ(m.min, glm::vec3(-1, 2, -1.5f));
  EXPECT_EQ(m.max, glm::vec3(1, 2, 1.5f));
}

class PhysicsTest : public ::testing::Test {
 protected:
  // The collider keeps its default unit box, reaching 0.5 to each side of the position, which the
  // expected distances rely on.
  Collider& Box(const char* name, glm::vec3 position, bool trigger = false) {
    Object& object = scene.Create(name);
    object.localPosition = position;
    Collider& collider = object.Add<Collider>();
    collider.isTrigger = trigger;
    return collider;
  }

  Scene scene;
  std::vector<std::string> events;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestActiveCollider) {
  // Its face at z = 2.5 is the first in the ray's way, so the plain query has to pass over it.
  Collider& trigger = Box("Trigger", {0, 0, 2}, true);
  Collider& near = Box("Near", {0, 0, 0});
  Collider& far = Box("Far", {0, 0, -2});
  const Ray ray{{0, 0, 10}, {0, 0, -1}};

  auto hit = scene.physics().Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, 0.5f, 1e-5f);
  EXPECT_EQ(scene.physics().Raycast(ray, true)->collider, &trigger);

  near.object().Hide();
  EXPECT_EQ(scene.physics().Raycast(ray)->collider, &far);
  // Removal takes effect at once; the trigger still stands in the ray's way but does not count.
  scene.RemoveNow(far.object());
  EXPECT_FALSE(scene.physics().Raycast(ray));
}

TEST_F(PhysicsTest, OverlappingListsActiveCollidersWhoseBoundsMeet) {
  Collider& a = Box("A", {0, 0, 0});
  Box("B", {3, 0, 0});
  // Spans x from 0.5 to 1.5 and shares just a face with the query, which counts as meeting.
  Collider& touching = Box("Touching", {1, 0, 0});
  Collider& trigger = Box("Trigger", {0, 0, 0}, true);
  Bounds query{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  EXPECT_THAT(scene.physics().Overlapping(query), ElementsAre(&a, &touching));
  EXPECT_THAT(scene.physics().Overlapping(query, true), ElementsAre(&a, &touching, &trigger));
  a.object().Hide();
  EXPECT_THAT(scene.physics().Overlapping(query), ElementsAre(&touching));
}

TEST_F(PhysicsTest, TriggerContactsAreReportedOncePerOverlap) {
  Collider& zone = Box("Zone", {0, 0, 0}, true);
  Collider& cart = Box("Cart", {5, 0, 0});
  Probe& zoneProbe = zone.object().Add<Probe>(&events, "zone");
  Probe& cartProbe = cart.object().Add<Probe>(&events, "cart");

  // Moves the cart, runs one frame and returns the trigger events of that frame alone. The touched
  // lists are not cleared here, so they are checked right after the first contact.
  auto step = [&](float x) {
    cart.object().localPosition.x = x;
    events.clear();
    scene.Frame(0.1f);
    std::vector<std::string> triggers;
    for (const auto& e : events)
      if (e.ends_with(":trigger")) triggers.push_back(e);
    return triggers;
  };
  EXPECT_THAT(step(5.0f), IsEmpty());
  EXPECT_THAT(step(0.5f), ElementsAre("zone:trigger", "cart:trigger"));
  EXPECT_THAT(zoneProbe.touched, ElementsAre(&cart));
  EXPECT_THAT(cartProbe.touched, ElementsAre(&zone));
  EXPECT_THAT(step(0.2f), IsEmpty());  // staying inside reports nothing
  EXPECT_THAT(step(5.0f), IsEmpty());
  EXPECT_THAT(step(1.0f), ElementsAre("zone:trigger", "cart:trigger"));  // touching faces count

  // Hiding ends the contact, so the cart is reported afresh when shown in the same place.
  cart.object().Hide();
  EXPECT_THAT(step(1.0f), IsEmpty());
  cart.object().Show();
  EXPECT_THAT(step(1.0f), ElementsAre("zone:trigger", "cart:trigger"));
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerMakeContacts) {
  Collider& a = Box("A", {0, 0, 0});
  Collider& b = Box("B", {0.5f, 0, 0});
  a.object().Add<Probe>(&events, "a");
  b.object().Add<Probe>(&events, "b");
  // Five units up, the two triggers are clear of the solid pair at y = 0, which overlap each other
  // and still report nothing.
  Collider& t1 = Box("T1", {0, 5, 0}, true);
  Collider& t2 = Box("T2", {0.5f, 5, 0}, true);
  Probe& p1 = t1.object().Add<Probe>(&events, "t1");
  t2.object().Add<Probe>(&events, "t2");
  scene.Frame(0.1f);
  EXPECT_THAT(p1.touched, ElementsAre(&t2));  // two triggers: once, not once from each side
  EXPECT_EQ(a.object().Get<Probe>()->touched.size(), 0u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "t2:trigger"), 1);
}

TEST_F(PhysicsTest, HandlerMayRemoveTheOtherObject) {
  Collider& zone = Box("Zone", {0, 0, 0}, true);
  Collider& cart = Box("Cart", {0.2f, 0, 0});
  Probe& zoneProbe = zone.object().Add<Probe>(&events, "zone");
  cart.object().Add<Probe>(&events, "cart");
  // The zone is told first and removes the cart, so the report due to the cart must be dropped
  // instead of reaching a removed object.
  zoneProbe.onTrigger = [&](Probe&, Collider& other) { scene.RemoveNow(other.object()); };
  scene.Frame(0.1f);
  EXPECT_EQ(zoneProbe.touched.size(), 1u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "cart:trigger"), 0);
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(MeshData, NormalsAreAreaWeightedSums) {
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {0, 1, 0}};
  // A face up with area 1 and a face towards +x with area 0.5, sharing the first two vertices;
  // the last triangle points past the vertices and is skipped.
  mesh.triangles = {0, 1, 2, 0, 3, 1, 0, 1, 9};
  // Summing the unnormalised cross products 0, 2, 0 and 1, 0, 0 weights the faces by area and
  // gives 1, 2, 0 at the shared vertices; summing unit normals would give 1, 1, 0.
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals.size(), 4u);
  glm::vec3 shared = glm::normalize(glm::vec3(1, 2, 0));
  for (int i : {0, 1}) {
    EXPECT_NEAR(mesh.normals[i].x, shared.x, 1e-6f);
    EXPECT_NEAR(mesh.normals[i].y, shared.y, 1e-6f);
    EXPECT_NEAR(mesh.normals[i].z, 0.0f, 1e-6f);
  }
  EXPECT_EQ(mesh.normals[2], glm::vec3(0, 1, 0));
  EXPECT_EQ(mesh.normals[3], glm::vec3(1, 0, 0));
}

TEST(MeshData, BoundsOfVertices) {
  Mesh mesh;
  // A mesh without vertices yields a zero box at the origin instead of inverted limits.
  Bounds empty = mesh.ComputeBounds();
  EXPECT_EQ(empty.min, glm::vec3(0));
  EXPECT_EQ(empty.max, glm::vec3(0));
  mesh.vertices = {{1, -2, 3}, {-1, 4, 0}, {0, 0, 5}};
  Bounds b = mesh.ComputeBounds();
  EXPECT_EQ(b.min, glm::vec3(-1, -2, 0));
  EXPECT_EQ(b.max, glm::vec3(1, 4, 5));
  EXPECT_EQ(b.Center(), glm::vec3(0, 1, 2.5f));
  EXPECT_EQ(b.Size(), glm::vec3(2, 6, 5));
}

TEST(MeshData, BoundsIntersectAndContainWithTouchingCounted) {
  const Bounds unit{{0, 0, 0}, {1, 1, 1}};
  struct Case {
    Bounds other;
    bool intersects;
  };
  // Sharing a face or a single corner is enough; a gap on one axis, such as 1 to 1.01, separates
  // the boxes.
  const Case cases[] = {
      {{{0.5f, 0.5f, 0.5f}, {2, 2, 2}}, true},
      {{{1, 0, 0}, {2, 1, 1}}, true},
      {{{1, 1, 1}, {2, 2, 2}}, true},
      {{{1.01f, 0, 0}, {2, 1, 1}}, false},
      {{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}}, true},
      {{{0, 0, -3}, {1, 1, -0.1f}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit.Intersects(c.other), c.intersects);
    EXPECT_EQ(c.other.Intersects(unit), c.intersects);
  }
  EXPECT_TRUE(unit.Contains({0, 0, 0}));
  EXPECT_TRUE(unit.Contains({1, 0.5f, 1}));
  EXPECT_FALSE(unit.Contains({1.001f, 0.5f, 0.5f}));
  EXPECT_FALSE(unit.Contains({0.5f, -0.001f, 0.5f}));
}

}  // namespace
}  // namespace tl
