#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// A camera tilted down toward the origin, as the game's is.
Camera& TiltedCamera(Scene& scene, float size, float minHalfWidth) {
  Object& object = scene.Create("Camera");
  object.localRotation = glm::angleAxis(glm::radians(-55.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  object.localPosition = object.localRotation * glm::vec3(0.0f, 0.0f, 40.0f);
  Camera& camera = object.Add<Camera>();
  camera.size = size;
  camera.minHalfWidth = minHalfWidth;
  camera.nearPlane = 0.5f;
  camera.farPlane = 100.0f;
  return camera;
}

TEST(CameraView, NarrowScreensWidenTheViewToTheSmallestHalfWidth) {
  struct Case {
    glm::vec2 screen;
    float minHalfWidth;
    float halfHeight;
  };
  const Case cases[] = {
      {{1080.0f, 1920.0f}, 6.0f, 12.0f},  // wide enough already: 6.75 units each side
      {{1080.0f, 2520.0f}, 6.0f, 14.0f},  // 9:21 needs 14 units up to keep 6 across
      {{1920.0f, 1080.0f}, 6.0f, 12.0f},
      {{1080.0f, 2520.0f}, 0.0f, 12.0f},  // 0 never widens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.y);
    Scene scene;
    Camera& camera = TiltedCamera(scene, 12.0f, c.minHalfWidth);
    EXPECT_NEAR(camera.HalfHeight(c.screen), c.halfHeight, 1e-4f);
    // The right edge of the screen is `halfHeight` times the aspect from its middle.
    const float halfWidth = c.halfHeight * c.screen.x / c.screen.y;
    const glm::vec2 edge = camera.WorldToScreenPoint(glm::vec3(halfWidth, 0.0f, 0.0f), c.screen);
    EXPECT_NEAR(edge.x, c.screen.x, 0.01f);
  }
}

TEST(CameraView, RaysProjectionAndScreenPointsAgreeOnAWidenedView) {
  Scene scene;
  Camera& camera = TiltedCamera(scene, 12.0f, 6.0f);
  const glm::vec2 screen(1080.0f, 2520.0f);
  const glm::mat4 viewProjection = camera.ProjectionMatrix(screen) * camera.ViewMatrix();
  for (glm::vec2 point :
       {glm::vec2(10.0f, 20.0f), glm::vec2(540.0f, 1260.0f), glm::vec2(1070.0f, 2400.0f)}) {
    SCOPED_TRACE(point.x);
    const Ray ray = camera.ScreenPointToRay(point, screen);
    // Where the ray meets the board plane is drawn back at the same screen point.
    const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    const glm::vec2 back = camera.WorldToScreenPoint(hit, screen);
    EXPECT_NEAR(back.x, point.x, 0.01f);
    EXPECT_NEAR(back.y, point.y, 0.01f);
    const glm::vec4 clip = viewProjection * glm::vec4(hit, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * screen.x, point.x, 0.05f);
    EXPECT_NEAR((0.5f - ndc.y * 0.5f) * screen.y, point.y, 0.05f);
  }
}

}  // namespace
}  // namespace tl
