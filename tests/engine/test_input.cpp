/*
 * Checks the path of pointer input from screen pixels to the object that receives it. Pointer
 * calls on the scene are queued, and the next frame offers a press first to interface targets,
 * then to the nearest solid collider under the main camera's ray. The receiver is remembered, so
 * the release goes to it wherever the pointer is by then. Probes and buttons write to one shared
 * event list, which the tests compare in order. The camera's conversions and the choice of main
 * camera are tested first, since picking depends on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/pointer_target.h"
#include "engine/scene.h"
#include "probe.h"

namespace tl {
namespace {

using probes::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A screen rectangle that takes the pointer, as interface buttons do.
class Button : public ComponentOf<Button>, public PointerTarget {
 public:
  Button(glm::vec2 min, glm::vec2 max, std::vector<std::string>* events, std::string tag)
      : min(min), max(max), events(events), tag(std::move(tag)) {}
  // All four edges belong to the rectangle, and the coordinates are pixels with y growing
  // downwards.
  bool CatchesPointer(glm::vec2 p, glm::vec2) const override {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
  void OnPointerPress() override { events->push_back(tag + ":down"); }
  // The release arrives even when the pointer has left the rectangle, and the flag tells the two
  // cases apart.
  void OnPointerRelease(bool inside) override {
    events->push_back(tag + (inside ? ":up inside" : ":up outside"));
  }
  glm::vec2 min, max;
  std::vector<std::string>* events;
  std::string tag;
};

// A camera 10 above the board plane looking straight down, screen top towards -z, on a 1000x500
// screen: 20 by 10 world units are seen.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    scene.SetScreenSize({1000, 500});
    Object& object = scene.Create("Camera");
    object.localPosition = {0, 10, 0};
    // A quarter turn about x takes the camera's forward direction from -z to -y and its up
    // direction from +y to -z.
    object.localRotation = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(1, 0, 0));
    camera = &object.Add<Camera>();
    // The size is half the visible height, so 10 units fill 500 pixels: 50 pixels to a unit.
    camera->size = 5.0f;
  }

  Object& Island(const char* name, glm::vec3 position, bool trigger = false) {
    Object& object = scene.Create(name);
    object.localPosition = position;
    object.Add<Collider>().isTrigger = trigger;
    // The probe logs under the object's name, so an entry such as "island:press" tells who was
    // hit.
    object.Add<Probe>(&events, name);
    return object;
  }
  glm::vec2 ScreenOf(const Object& object) const {
    return camera->WorldToScreenPoint(object.WorldPosition(), scene.screenSize());
  }
  // Drops the create, start and frame entries that probes also log, so the tests can compare
  // pointer events alone.
  std::vector<std::string> PressEvents() const {
    std::vector<std::string> found;
    for (const auto& e : events)
      if (!e.ends_with(":create") && !e.ends_with(":start") && !e.ends_with(":frame"))
        found.push_back(e);
    return found;
  }

  Scene scene;
  Camera* camera = nullptr;
  std::vector<std::string> events;
};

TEST_F(InputTest, ScreenPointsAndRaysMatch) {
  struct Case {
    glm::vec2 pixel;
    glm::vec3 nearPoint;
  };
  // Pixel (750, 125) is 250 right of and 125 above the centre, so at 50 pixels to a unit it lies
  // at x 5 and z -2.5. Rays begin on the near plane, 0.1 below the camera, hence y 9.9.
  const Case cases[] = {
      {{500, 250}, {0, 9.9f, 0}},
      {{0, 0}, {-10, 9.9f, -5}},
      {{1000, 500}, {10, 9.9f, 5}},
      {{750, 125}, {5, 9.9f, -2.5f}},
  };
  for (const auto& c : cases) {
    Ray ray = camera->ScreenPointToRay(c.pixel, scene.screenSize());
    ExpectNear(ray.origin, c.nearPoint);
    ExpectNear(ray.direction, {0, -1, 0});
    // The view has no perspective, so a point at any distance along the ray, here 7 units, returns
    // to the same pixel.
    glm::vec2 back =
        camera->WorldToScreenPoint(ray.origin + ray.direction * 7.0f, scene.screenSize());
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);
  }
}

TEST_F(InputTest, MatricesMapTheViewToClipSpace) {
  glm::mat4 clip = camera->ProjectionMatrix(scene.screenSize()) * camera->ViewMatrix();
  // In clip space y grows upwards, so the top left of the screen is (-1, 1), and depth runs from
  // -1 on the near plane to 1 on the far plane.
  auto ndc = [&](glm::vec3 world) {
    glm::vec4 p = clip * glm::vec4(world, 1.0f);
    return glm::vec3(p) / p.w;
  };
  ExpectNear(ndc({-10, 9.9f, -5}), {-1, 1, -1});                // top left on the near plane
  ExpectNear(ndc({10, 10 - camera->farPlane, 5}), {1, -1, 1});  // bottom right on the far plane
  // The expected depth is taken from the result itself, so this line checks only that the origin
  // lies at the centre.
  ExpectNear(ndc({0, 0, 0}), {0, 0, ndc({0, 0, 0}).z});
}

TEST_F(InputTest, MainCameraIsTheFirstShownInHierarchyOrder) {
  Object& holder = scene.Create("Holder");
  Object& nested = scene.Create("Nested", &holder);
  Camera& later = nested.Add<Camera>();
  EXPECT_EQ(scene.mainCamera(), camera);
  camera->object().Hide();
  EXPECT_EQ(scene.mainCamera(), &later);
  Object& before = scene.Create("Before");
  // Despite its name, this object comes after Holder in the hierarchy, so its camera takes over
  // only once Holder is hidden.
  before.SetParent(scene.root());
  Camera& third = before.Add<Camera>();
  EXPECT_EQ(scene.mainCamera(), &later);
  // Hiding the parent also rules out the camera nested under it.
  holder.Hide();
  EXPECT_EQ(scene.mainCamera(), &third);
  scene.RemoveNow(before);
  // Of the other two cameras one is hidden itself and one has a hidden parent, so none is left to
  // choose.
  EXPECT_EQ(scene.mainCamera(), nullptr);
}

TEST_F(InputTest, PressGoesToTheNearestSolidColliderAndReleaseToTheSameObject) {
  Object& island = Island("island", {0, 0, 0});
  // A second probe on the same object shows that all its components receive the press, in the
  // order they were added.
  island.Add<Probe>(&events, "island2");
  Island("trigger", {0, 2, 0}, true);  // nearer the camera, but a trigger
  Island("below", {0, -3, 0});
  Island("sea", {8, 0, 0});
  scene.Frame(0.02f);

  scene.PointerDown(ScreenOf(island));
  EXPECT_THAT(PressEvents(), IsEmpty());  // queued until the next frame
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("island:press", "island2:press"));
  EXPECT_TRUE(scene.pointerDown());

  // "sea" stands at x 8, which is 8 times 50 pixels right of the centre at 500, so x 900 is right
  // over it.
  scene.PointerMove({900, 250});
  scene.PointerUp({900, 250});  // over "sea": the release still goes to the pressed island
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(),
              ElementsAre("island:press", "island2:press", "island:release", "island2:release"));
  EXPECT_FALSE(scene.pointerDown());
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(900, 250));
}

TEST_F(InputTest, HiddenCollidersLetThePressThrough) {
  Object& top = Island("top", {0, 1, 0});
  Island("bottom", {0, 0, 0});
  top.Hide();
  // Press and release queued before the same frame are both delivered in it, in order.
  scene.PointerDown({500, 250});
  scene.PointerUp({500, 250});
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("bottom:press", "bottom:release"));
}

TEST_F(InputTest, OnlyTheFirstPointerIsFollowed) {
  Object& a = Island("a", {-5, 0, 0});
  Object& b = Island("b", {5, 0, 0});
  scene.PointerDown(ScreenOf(a), 0);
  // While pointer 0 is down, the press, moves and release of pointer 1 are dropped and do not
  // change the stored position.
  scene.PointerDown(ScreenOf(b), 1);
  scene.PointerMove({1, 1}, 1);
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("a:press"));
  EXPECT_EQ(scene.pointerPosition(), ScreenOf(a));

  scene.PointerUp(ScreenOf(b), 1);
  scene.PointerMove({600, 100}, 0);
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("a:press"));
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(600, 100));

  scene.PointerUp({600, 100}, 0);
  scene.PointerDown(ScreenOf(b), 1);  // free again: another pointer may start
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("a:press", "a:release", "b:press"));
}

TEST_F(InputTest, ReleaseOfARemovedObjectGoesNowhere) {
  Object& a = Island("a", {0, 0, 0});
  scene.PointerDown(ScreenOf(a));
  scene.Frame(0.02f);
  scene.RemoveNow(a);
  // The new object takes the removed one's place under the pointer, so a release aimed by position
  // instead of by the remembered object would reach it.
  Island("b", {0, 0, 0});
  scene.PointerUp({500, 250});
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("a:press"));
}

TEST_F(InputTest, InterfaceTargetsTakeThePointerFirstTopmostFirst) {
  Island("world", {0, 0, 0});
  Object& panel = scene.Create("Panel");
  panel.Add<Button>(glm::vec2(400, 200), glm::vec2(600, 300), &events, "lower");
  Object& overlay = scene.Create("Overlay");
  // This object was created later and so lies on top. It covers x 450 to 550, inside the 400 to
  // 600 of the lower button.
  overlay.Add<Button>(glm::vec2(450, 200), glm::vec2(550, 300), &events, "upper");

  scene.PointerDown({500, 250});
  scene.PointerUp({500, 250});
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("upper:down", "upper:up inside"));

  events.clear();
  // x 420 lies on the lower button only. The release far outside still goes to that button, marked
  // as outside.
  scene.PointerDown({420, 250});
  scene.PointerUp({10, 10});
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("lower:down", "lower:up outside"));

  events.clear();
  // Hidden targets no longer catch the pointer, so the press falls through to the collider in the
  // world.
  overlay.Hide();
  panel.Hide();
  scene.PointerDown({500, 250});
  scene.PointerUp({500, 250});
  scene.Frame(0.02f);
  EXPECT_THAT(PressEvents(), ElementsAre("world:press", "world:release"));
}

}  // namespace
}  // namespace tl
