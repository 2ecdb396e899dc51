/*
 * Animates small scene details by setting an object's local pose from the rest pose kept at start
 * plus a current angle or phase. Rebuilding from the rest pose keeps rounding errors from piling
 * up in the pose, but overwrites what other code wrote to the same field. Some components advance
 * with time and take their starting phase from the world position; others advance with the
 * distance their parent travels. The smoke component moves nothing and only starts its children's
 * effects.
 */
#include "presentation/motion.h"

#include <cmath>

#include "engine/effects.h"
#include "engine/object.h"

namespace tl {

namespace {

constexpr float kTwoPi = 6.28318531f;
// A jump longer than this in one frame is a placement, not travel: wheels and legs ignore it.
constexpr float kMaxStep = 0.5f;

// Where the body carrying `object` (its parent) stands in the world.
glm::vec3 ParentPosition(const Object& object) {
  const Object* body = object.parent();
  return body ? body->WorldPosition() : object.WorldPosition();
}

// The distance `object`'s parent moved since `last`, which is brought up to date.
float Travel(const Object& object, glm::vec3& last) {
  const glm::vec3 now = ParentPosition(object);
  const float step = glm::length(now - last);
  // Updated even when the step is rejected: a jump of 3 units yields 0 this frame, and the next
  // frame measures from the new place.
  last = now;
  return step <= kMaxStep ? step : 0.0f;
}

}  // namespace

float PhaseAt(const glm::vec3& position) {
  const float mixed = std::sin(position.x * 12.9898f + position.y * 4.1414f + position.z * 78.233f);
  // Subtracting the floor keeps the fraction from going negative: -2.25 gives 0.75, where
  // truncation would give -0.25.
  const float fraction = mixed * 43758.5453f - std::floor(mixed * 43758.5453f);
  return fraction * kTwoPi;
}

void Spinner::OnStart() {
  rest_ = object().localRotation;
  angle_ = glm::degrees(PhaseAt(object().WorldPosition()));
  // A copy carries its original's handle: look again for the animation of its own look.
  gate_ = nullptr;
  if (!followsAnimation) return;
  for (const Object* look = &object(); look; look = look->parent()) {
    if (AnimationSwitch* animation = look->GetInChild<AnimationSwitch>(true)) {
      gate_ = animation;
      return;
    }
  }
}

void Spinner::OnFrame(float dt) {
  if (followsAnimation) {
    const AnimationSwitch* animation = gate_.get();
    if (animation && !animation->playing) return;
  }
  angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
  // The remainder keeps the sign of the angle, so turning backwards can leave -10, which becomes
  // 350.
  if (angle_ < 0.0f) angle_ += 360.0f;
  object().localRotation = rest_ * glm::angleAxis(glm::radians(angle_), glm::normalize(axis));
}

void Bobbing::OnStart() {
  restPosition_ = object().localPosition;
  restRotation_ = object().localRotation;
  phase_ = PhaseAt(object().WorldPosition());
}

void Bobbing::OnFrame(float dt) {
  if (period <= 0.0f) return;
  phase_ = std::fmod(phase_ + kTwoPi * dt / period, kTwoPi);
  object().localPosition = restPosition_ + glm::vec3(0.0f, height * std::sin(phase_), 0.0f);
  // The roll lags the rise a little, as a hull settles after a wave.
  const float roll = glm::radians(rollDegrees) * std::sin(phase_ - 1.1f);
  object().localRotation = restRotation_ * glm::angleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f));
}

void Roller::OnStart() {
  rest_ = object().localRotation;
  last_ = ParentPosition(object());
}

void Roller::OnFrame(float dt) {
  (void)dt;
  const float step = Travel(object(), last_);
  if (step <= 0.0f || radius <= 0.0f) return;
  // Distance over radius is the angle in radians: a step of 0.02 on a radius of 0.04 is 0.5, about
  // 28.6 degrees.
  angle_ = std::fmod(angle_ + glm::degrees(step / radius), 360.0f);
  object().localRotation =
      rest_ * glm::angleAxis(glm::radians(angle_), glm::vec3(1.0f, 0.0f, 0.0f));
}

void Stride::OnStart() {
  rest_ = object().localRotation;
  last_ = ParentPosition(object());
}

void Stride::OnFrame(float dt) {
  (void)dt;
  const float step = Travel(object(), last_);
  if (step <= 0.0f || stepLength <= 0.0f) return;
  travelled_ = std::fmod(travelled_ + step, stepLength);
  // With phase 0 and a step length of 0.16, a distance of 0.04 is a quarter step, so the swing is
  // at its largest.
  const float swing =
      glm::radians(swingDegrees) * std::sin(kTwoPi * travelled_ / stepLength + phase);
  object().localRotation = rest_ * glm::angleAxis(swing, glm::vec3(1.0f, 0.0f, 0.0f));
}

void SmokeEmitter::OnStart() {
  elapsed_ = 0.0f;
  started_ = 0;
}

void SmokeEmitter::OnFrame(float dt) {
  const size_t puffs = object().ChildCount();
  if (started_ >= puffs) return;
  elapsed_ += dt;
  // With an interval of 0.8 the puffs are due at 0, 0.8 and 1.6 seconds; the loop lets one long
  // frame start several.
  while (started_ < puffs && elapsed_ >= interval * static_cast<float>(started_)) {
    if (auto* puff = object().ChildAt(started_).Get<ParticleEffect>()) puff->Play();
    ++started_;
  }
}

void Pulse::OnStart() {
  rest_ = object().localScale;
  phase_ = PhaseAt(object().WorldPosition());
}

void Pulse::OnFrame(float dt) {
  if (period <= 0.0f) return;
  phase_ = std::fmod(phase_ + kTwoPi * dt / period, kTwoPi);
  // The sine is shifted to the range 0 to 1, so an amount of 0.025 gives factors from 1 to 1.025.
  const float grow = 1.0f + amount * (0.5f + 0.5f * std::sin(phase_));
  object().localScale = glm::vec3(rest_.x * grow, rest_.y, rest_.z * grow);
}

}  // namespace tl
