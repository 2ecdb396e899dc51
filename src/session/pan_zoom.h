#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace tl {

// The camera's orthographic size once the opening zoom has ended.
inline constexpr float kPlayCameraSize = 12.0f;

// The opening zoom of every level: the main camera starts wide and, two seconds in, eases in to
// its playing distance, where it stays. With reduced motion it starts at its playing distance.
class PanZoom : public ComponentOf<PanZoom> {
 public:
  // Sets the wide view and starts `LevelStartRoutine`, or the playing view with reduced motion.
  void OnStart() override;
  // Waits 2 seconds, then makes the playing distance the target.
  Routine LevelStartRoutine();
  // Moves the camera's size toward the target by 5 x the frame time of the remaining distance.
  void OnFrame(float dt) override;
  // True once the camera has eased in to within a twentieth of a unit of its playing distance,
  // where what is left of the ease no longer shows.
  bool ZoomEnded() const;

 private:
  // The orthographic size the camera moves toward.
  float size = 0.0f;
};

}  // namespace tl
