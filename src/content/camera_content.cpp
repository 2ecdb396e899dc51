#include "content/camera_content.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/pan_zoom.h"

namespace tl {
namespace {

// The camera looks down at this angle from the horizontal, from this far off the board centre
// (the board centre is the world origin).
constexpr float kPitchDegrees = 55.0f;
constexpr float kDistance = 40.0f;

}  // namespace

Object& BuildCamera(Scene& scene) {
  Object& object = scene.Create("Main Camera");
  object.localRotation = glm::angleAxis(glm::radians(-kPitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  // The camera looks along its local -z; it stands back along the opposite direction.
  const glm::vec3 forward = object.localRotation * glm::vec3(0.0f, 0.0f, -1.0f);
  object.localPosition = -forward * kDistance;
  auto& camera = object.Add<Camera>();
  camera.size = 25.0f;
  camera.nearPlane = 0.5f;
  camera.farPlane = 100.0f;
  camera.background = glm::vec4(0.55f, 0.8f, 0.9f, 1.0f);
  object.Add<PanZoom>();
  return object;
}

}  // namespace tl
