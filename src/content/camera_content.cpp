#include "content/camera_content.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/pan_zoom.h"

namespace tl {
namespace {

// The camera looks down at this angle from the horizontal, from this far off its focus.
constexpr float kPitchDegrees = 55.0f;
constexpr float kDistance = 40.0f;
// The board and the palette row span about 5.5 units either side of the board's middle line;
// this keeps a little sea beside them on the narrowest phones.
constexpr float kMinHalfWidth = 6.1f;
// Board cells reach from z = -9.5 to 9.5 and the palette names to about z = 14; in landscape the
// camera looks between them so the whole scene is centred in the height, and a little right of
// the board, so it stands in the middle of the room the side columns leave (the level label and
// the goals on the left, the wider cards on the right). In portrait it looks at the board centre,
// which leaves the top of the screen for the level label and the requirements.
constexpr glm::vec3 kLandscapeFocus{1.4f, 0.0f, 1.9f};
// In landscape the scene is short and wide: the view comes nearer, so it fills the height.
constexpr float kLandscapeZoom = 0.885f;

}  // namespace

void CameraFraming::OnStart() {
  Aim(scene().screenSize());
}

void CameraFraming::OnFrame(float) {
  Aim(scene().screenSize());
}

void CameraFraming::Aim(glm::vec2 screenSize) {
  const bool landscape = screenSize.x > screenSize.y;
  const glm::vec3 forward = object().localRotation * glm::vec3(0.0f, 0.0f, -1.0f);
  object().localPosition = (landscape ? landscapeFocus : portraitFocus) - forward * distance;
}

Object& BuildCamera(Scene& scene) {
  Object& object = scene.Create("Main Camera");
  object.localRotation = glm::angleAxis(glm::radians(-kPitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  auto& framing = object.Add<CameraFraming>();
  framing.landscapeFocus = kLandscapeFocus;
  framing.distance = kDistance;
  framing.Aim(scene.screenSize());
  auto& camera = object.Add<Camera>();
  camera.size = 25.0f;
  camera.nearPlane = 0.5f;
  camera.farPlane = 100.0f;
  camera.minHalfWidth = kMinHalfWidth;
  camera.landscapeZoom = kLandscapeZoom;
  camera.background = glm::vec4(0.55f, 0.8f, 0.9f, 1.0f);
  object.Add<PanZoom>();
  return object;
}

}  // namespace tl
