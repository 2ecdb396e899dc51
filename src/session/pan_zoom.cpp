#include "session/pan_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/scene.h"
#include "presentation/motion_choice.h"

namespace tl {
namespace {

// Orthographic size of the opening view.
constexpr float kWideSize = 25.0f;
// The share of the remaining distance covered per second of frame time.
constexpr float kEaseRate = 5.0f;
// How near the playing distance the ease counts as ended.
constexpr float kEndedWithin = 0.05f;

}  // namespace

void PanZoom::OnStart() {
  if (ReducedMotion(scene())) {
    size = kPlayCameraSize;
    if (Camera* camera = scene().mainCamera()) camera->size = size;
    return;
  }
  if (Camera* camera = scene().mainCamera()) {
    camera->size = kWideSize;
    size = camera->size;
  }
  StartRoutine(LevelStartRoutine());
}

Routine PanZoom::LevelStartRoutine() {
  co_await Wait{2.0f};
  size = kPlayCameraSize;
}

bool PanZoom::ZoomEnded() const {
  const Camera* camera = scene().mainCamera();
  return size == kPlayCameraSize &&
         (!camera || std::fabs(camera->size - kPlayCameraSize) <= kEndedWithin);
}

void PanZoom::OnFrame(float dt) {
  Camera* camera = scene().mainCamera();
  if (!camera || camera->size == size) return;
  // Motion reduced while the zoom runs: the camera goes to its playing distance at once.
  if (ReducedMotion(scene())) size = kPlayCameraSize;
  float t = ReducedMotion(scene()) ? 1.0f : std::clamp(kEaseRate * dt, 0.0f, 1.0f);
  camera->size = camera->size + (size - camera->size) * t;
}

}  // namespace tl
