/*
 * Steps a scene frame by frame to check that a particle effect starts, ages, loops and stops by
 * its lifetime, and that an animation's clock runs only while it is switched on.
 */
#include "engine/effects.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

TEST(ParticleEffect, BurstsOnStartAndEndsAfterItsLifetime) {
  Scene scene;
  ParticleEffect& effect = scene.Create("Poof").Add<ParticleEffect>();
  effect.lifetime = 0.5f;
  EXPECT_FALSE(effect.IsPlaying());
  scene.Frame(0.1f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_NEAR(effect.age(), 0.1f, 1e-5f);
  // Six frames in all make 0.6 s, past the lifetime of 0.5 s.
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(effect.IsPlaying());

  effect.loop = true;
  effect.Play();
  // Looping wraps the age: 0.7 s less one lifetime of 0.5 s leaves 0.2 s.
  for (int i = 0; i < 7; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_NEAR(effect.age(), 0.2f, 1e-4f);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
}

TEST(AnimationSwitch, AdvancesOnlyWhileSwitchedOn) {
  Scene scene;
  AnimationSwitch& animation = scene.Create("Crops").Add<AnimationSwitch>();
  scene.Frame(0.25f);
  animation.playing = false;
  scene.Frame(0.25f);
  EXPECT_FLOAT_EQ(animation.time, 0.25f);
  animation.playing = true;
  scene.Frame(0.25f);
  EXPECT_FLOAT_EQ(animation.time, 0.5f);
}

}  // namespace
}  // namespace tl
