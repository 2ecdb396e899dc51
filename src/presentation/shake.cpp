#include "presentation/shake.h"

#include <cmath>

#include "engine/object.h"
#include "presentation/motion_choice.h"

namespace tl {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void Shake::Begin() {
  if (ReducedMotion(scene())) return;
  age_ = 0.0f;
}

void Shake::OnFrame(float dt) {
  if (age_ < 0.0f) return;
  age_ += dt;
  float wanted = 0.0f;
  if (age_ < duration) {
    wanted = amplitude * std::sin(kTwoPi * frequency * age_) * (1.0f - age_ / duration);
  } else {
    age_ = -1.0f;
  }
  // Once the time is up, this takes back the offset still applied.
  const float step = wanted - applied_;
  for (const auto& child : object().children()) child->localPosition.x += step;
  applied_ = wanted;
}

}  // namespace tl
