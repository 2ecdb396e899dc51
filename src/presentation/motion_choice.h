#pragma once

#include "engine/component.h"

namespace tl {

class Scene;

// How much the game moves, as the player set it: as the system asks, reduced or in full.
enum class MotionSetting { System = 0, Reduced = 1, Full = 2 };

// True when the game is to move less: the player asked for it, or left it to a system that does.
bool MotionReduced(MotionSetting setting, bool systemPrefersReduced);

// The screen's motion setting, read by every effect when it starts: with reduced motion the
// opening zoom and other camera moves, the shakes, the hint ghost's glide and the fireworks' flight
// are left out (the calm motions of the sea and the carts go on).
class MotionChoice : public ComponentOf<MotionChoice> {
 public:
  MotionSetting setting = MotionSetting::System;

  // True when motion is reduced now, the system's present wish included.
  bool Reduced() const;
};

// True when motion on `scene` is reduced: by its `MotionChoice`, or by the system's wish alone on a
// screen without one.
bool ReducedMotion(const Scene& scene);

}  // namespace tl
