#pragma once

#include "engine/component.h"

namespace tl {

// Shakes the children of its object from side to side for a moment and brings them back exactly
// where they were: the "no" of a pressed locked island. Only the children move, so whatever
// glides the object itself is left alone.
class Shake : public ComponentOf<Shake> {
 public:
  // Largest swing along x, in the object's own units.
  float amplitude = 0.12f;
  // Seconds the shake lasts; the swing dies away over them.
  float duration = 0.35f;
  // Full swings per second.
  float frequency = 12.0f;

  // Starts the shake, or starts it over when one is running; with reduced motion nothing moves.
  void Begin();
  // True while a shake is running.
  bool Shaking() const { return age_ >= 0.0f; }
  // The children's present side offset from their rest places.
  float offset() const { return applied_; }

  void OnFrame(float dt) override;

 private:
  // Seconds since `Begin`, or below 0 when still.
  float age_ = -1.0f;
  // The offset the children carry now.
  float applied_ = 0.0f;
};

}  // namespace tl
