#pragma once

#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class AnimationSwitch;

// A phase in [0, 2π) drawn from a position, so copies standing in different places move out of
// step without using the scene's random numbers.
float PhaseAt(const glm::vec3& position);

// Turns its object steadily about a local axis, on top of the turn it started with: mill sails,
// gulls circling.
class Spinner : public ComponentOf<Spinner> {
 public:
  // The axis to turn about, in the object's own frame before its turn.
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float degreesPerSecond = 60.0f;
  // Turns only while the look animation of the nearest enclosing look plays (the first
  // `AnimationSwitch` below the closest ancestor that has one); without one it always turns.
  bool followsAnimation = false;

  // Keeps the starting turn, finds the animation to follow and starts at a phase of its own.
  void OnStart() override;
  void OnFrame(float dt) override;
  // Degrees turned so far, in [0, 360).
  float angle() const { return angle_; }

 private:
  Ref<AnimationSwitch> gate_;
  glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float angle_ = 0.0f;
};

// Rocks its object gently up and down and from side to side about where it started: a boat on
// the water.
class Bobbing : public ComponentOf<Bobbing> {
 public:
  // Largest rise and fall, in the parent's units.
  float height = 0.012f;
  // Largest roll about the local forward axis (+z), in degrees.
  float rollDegrees = 5.0f;
  // Seconds of one full rise and fall.
  float period = 2.6f;

  // Keeps the starting pose and takes a phase from where the object stands.
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // Where in its rise and fall the object is, in radians.
  float phase_ = 0.0f;
};

// Turns its object about its local x axis by the distance its parent travels, as a wheel of
// `radius` rolls: the wheels of a moving cart stand still when it stops.
class Roller : public ComponentOf<Roller> {
 public:
  float radius = 0.04f;

  void OnStart() override;
  void OnFrame(float dt) override;
  // Degrees rolled so far, in [0, 360).
  float angle() const { return angle_; }

 private:
  glm::vec3 last_{0.0f};
  glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float angle_ = 0.0f;
};

// Swings its object to and fro about its local x axis in step with the distance its parent
// travels: a pair of legs walking.
class Stride : public ComponentOf<Stride> {
 public:
  // Distance the parent travels in one full step.
  float stepLength = 0.16f;
  // Largest swing either way, in degrees.
  float swingDegrees = 28.0f;
  // Offset of this pair in the step, in radians (π swings opposite to a pair at 0).
  float phase = 0.0f;

  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  glm::vec3 last_{0.0f};
  glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
  float travelled_ = 0.0f;
};

// Keeps a thin trail of smoke above its object: its children are looping puffs (each a
// `ParticleEffect` that does not play on its own), started one after another `interval` seconds
// apart so they rise evenly spaced.
class SmokeEmitter : public ComponentOf<SmokeEmitter> {
 public:
  float interval = 0.8f;

  void OnStart() override;
  // Starts the next puff when its turn comes; does nothing once all are going.
  void OnFrame(float dt) override;

 private:
  float elapsed_ = 0.0f;
  size_t started_ = 0;
};

// Breathes its object's size in the ground plane about where it started: surf around an island.
class Pulse : public ComponentOf<Pulse> {
 public:
  // Largest growth, as a share of the starting size.
  float amount = 0.025f;
  float period = 3.2f;

  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  glm::vec3 rest_{1.0f};
  // Where in its breath the object is, in radians.
  float phase_ = 0.0f;
};

}  // namespace tl
