#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace tl {

class Object;

// The particle kind of a firework that does not fly: its sparks stay where they lit and fade.
inline constexpr const char* kFadeKind = "fade";

// Celebrates a won level. Its direct children are firework templates (an effect with its own
// audio source); each launch copies one of them as a separate object that lives 5 seconds. The
// automatic launches last `celebration` seconds, so a won screen left open comes to rest. With
// reduced motion there are no automatic launches and a city's fireworks are one short still fade.
class FireWorksGenerator : public ComponentOf<FireWorksGenerator> {
 public:
  // Countdowns of the two automatic launchers, in seconds.
  float timer1 = 0.5f;
  float timer2 = 1.0f;
  // Switched on by the level end; while off the generator launches nothing by itself.
  bool enabled = false;
  // Seconds the automatic launchers run once switched on; then the generator switches itself off.
  float celebration = 8.0f;

  // Launches one firework at a random point above the board, around the world origin.
  void FireWork();
  // Launches as many fireworks as there are templates, each at `position` (a city's place).
  void CityFirework(const glm::vec3& position);
  // While switched on, counts both launchers down and fires each one that runs out, until the
  // celebration's time is up.
  void OnFrame(float dt) override;

 private:
  // A copy of a random template at the scene root, still hidden; null when there is none.
  Object* CopyTemplate();
  // Shows a placed copy, plays its sound at a random pitch and schedules its removal.
  void Ignite(Object& copy);

  // Seconds the launchers have run since the generator was switched on.
  float launching_ = 0.0f;
};

}  // namespace tl
