#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace tl {

// A burst of particles at its object's position, drawn by the renderer from these values: `count`
// particles of the look named `kind`, each living `lifetime` seconds from the moment it plays.
class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  std::string kind;
  glm::vec4 colour{1.0f};
  int count = 20;
  float lifetime = 1.0f;
  // Starts again at the end of each lifetime instead of ending.
  bool loop = false;
  // Plays in the start handler, so a copied effect bursts as soon as it is shown.
  bool playOnStart = true;

  // Starts the burst from its beginning.
  void Play() {
    playing_ = true;
    age_ = 0.0f;
  }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  // Seconds since the burst started.
  float age() const { return age_; }

  void OnStart() override {
    if (playOnStart) Play();
  }
  // Ages the burst; one that does not loop ends after its lifetime.
  void OnFrame(float dt) override {
    if (!playing_) return;
    age_ += dt;
    if (age_ < lifetime) return;
    if (loop && lifetime > 0.0f)
      age_ = std::fmod(age_, lifetime);
    else
      playing_ = false;
  }

 private:
  bool playing_ = false;
  float age_ = 0.0f;
};

// A named looping animation of a look (the swaying crops) that game code switches on and off.
class AnimationSwitch : public ComponentOf<AnimationSwitch> {
 public:
  std::string name;
  bool playing = true;
  // Seconds of animation played so far; the renderer poses the look from it.
  float time = 0.0f;

  void OnFrame(float dt) override {
    if (playing) time += dt;
  }
};

}  // namespace tl
