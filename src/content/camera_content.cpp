#include "content/camera_content.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/interface_layout.h"
#include "content/landscape_frame.h"
#include "engine/camera.h"
#include "engine/interface.h"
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
// At the largest text size a portrait view shows this many times as much and looks this many
// world units further up the board (toward -z), so the goals' second line clears the board and
// the palettes stay on the screen.
constexpr float kLargestTextZoom = 1.2f;
constexpr float kLargestTextLift = 1.0f;

}  // namespace

void CameraFraming::OnStart() {
  Aim(scene().screenSize());
}

void CameraFraming::OnFrame(float) {
  Aim(scene().screenSize());
}

void CameraFraming::Aim(glm::vec2 screenSize) {
  const glm::vec3 forward = object().localRotation * glm::vec3(0.0f, 0.0f, -1.0f);
  glm::vec3 focus = portraitFocus;
  Camera* camera = object().Get<Camera>();
  const float textScale = canvas ? canvas->textScale : 1.0f;
  const float share = std::clamp((textScale - 1.0f) / (kLargestTextScale - 1.0f), 0.0f, 1.0f);
  if (camera) camera->portraitZoom = 1.0f + (kLargestTextZoom - 1.0f) * share;
  focus.z -= kLargestTextLift * share;
  if (IsLandscape(screenSize)) {
    const LandscapeView view = FrameLandscape(screenSize, object().localRotation);
    focus = view.focus;
    if (camera) camera->landscapeZoom = view.halfHeight / kPlayCameraSize;
  }
  object().localPosition = focus - forward * distance;
}

Object& BuildCamera(Scene& scene) {
  Object& object = scene.Create("Main Camera");
  object.localRotation = glm::angleAxis(glm::radians(-kPitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  auto& framing = object.Add<CameraFraming>();
  framing.distance = kDistance;
  auto& camera = object.Add<Camera>();
  camera.size = 25.0f;
  camera.nearPlane = 0.5f;
  camera.farPlane = 100.0f;
  camera.minHalfWidth = kMinHalfWidth;
  camera.background = glm::vec4(0.55f, 0.8f, 0.9f, 1.0f);
  object.Add<PanZoom>();
  framing.Aim(scene.screenSize());
  return object;
}

}  // namespace tl
