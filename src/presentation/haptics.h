#pragma once

#include "engine/component.h"

namespace tl {

class Scene;

// How long the device buzzes for an island landing on a cell and for a won level.
inline constexpr int kDropBuzzMilliseconds = 20;
inline constexpr int kWinBuzzMilliseconds = 250;

// The screen's vibration setting: while on, a device with a motor buzzes briefly when an island
// lands and longer when a level is won.
class Haptics : public ComponentOf<Haptics> {
 public:
  bool enabled = true;
};

// Buzzes the device of `scene` for `milliseconds` when its `Haptics` is on and the device can.
void Buzz(Scene& scene, int milliseconds);

}  // namespace tl
