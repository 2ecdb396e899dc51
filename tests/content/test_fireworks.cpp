#include "presentation/fireworks_generator.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/fireworks_content.h"
#include "engine/audio.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "recording_audio.h"

namespace tl {
namespace {

using recording::RecordAudio;
using recording::RecordingAudio;

constexpr float kStep = 0.1f;

// The configured generator with its three templates, and one city off the origin.
class FireworksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generatorObject = &BuildFireworks(scene);
    generator = generatorObject->Get<FireWorksGenerator>();
    for (const auto& child : generatorObject->children()) templates.insert(child->name());
    city = &scene.Create("city0");
    city->localPosition = glm::vec3(3.0f, 0.0f, -4.5f);
    scene.Frame(kStep);
  }
  void Frames(int count, float step = kStep) {
    for (int i = 0; i < count; ++i) scene.Frame(step);
  }
  // The launched fireworks now in the scene: root objects named after a template.
  std::vector<Object*> Launched() const {
    std::vector<Object*> found;
    for (const auto& object : scene.root().children())
      if (templates.count(object->name())) found.push_back(object.get());
    return found;
  }

  Scene scene;
  // Initialised from the scene, so it must stay declared after it: members are built in
  // declaration order.
  RecordingAudio& audio = RecordAudio(scene);
  Object* generatorObject = nullptr;
  FireWorksGenerator* generator = nullptr;
  Object* city = nullptr;
  std::set<std::string> templates;
};

TEST_F(FireworksTest, StartsSwitchedOffWithHiddenTemplates) {
  ASSERT_NE(generator, nullptr);
  // Only the component is off; its object stays shown, and a direct call still launches.
  EXPECT_FALSE(generator->enabled);
  EXPECT_TRUE(generatorObject->Shown());
  ASSERT_EQ(generatorObject->ChildCount(), 3u);
  for (const auto& child : generatorObject->children()) {
    SCOPED_TRACE(child->name());
    EXPECT_FALSE(child->shownSelf());
    EXPECT_NE(child->Get<ParticleEffect>(), nullptr);
    ASSERT_NE(child->Get<AudioSource>(), nullptr);
    EXPECT_NE(child->Get<AudioSource>()->clip, nullptr);
  }
}

// With reduced motion a city's fireworks are one still glow that fades within a second and a
// half, and the generator launches none by itself.
TEST_F(FireworksTest, WithReducedMotionACityGetsOneShortFadeAndNothingIsLaunched) {
  scene.device().SetPrefersReducedMotion(true);
  generator->CityFirework(city->WorldPosition());
  const auto launched = Launched();
  ASSERT_EQ(launched.size(), 1u);
  const ParticleEffect& effect = *launched.front()->Get<ParticleEffect>();
  EXPECT_EQ(effect.kind, kFadeKind);
  EXPECT_LE(effect.lifetime, 1.5f);
  EXPECT_FLOAT_EQ(launched.front()->WorldPosition().x, 3.0f);
  generator->enabled = true;
  Frames(30);
  EXPECT_FALSE(generator->enabled);
  EXPECT_EQ(Launched().size(), 1u) << "no firework went up by itself";
  Frames(10);
  EXPECT_FALSE(effect.IsPlaying()) << "the fade is over";
}

TEST_F(FireworksTest, ACityGetsOneFireworkPerTemplateAtItsPosition) {
  generator->CityFirework(city->WorldPosition());
  // Raw pointers, good only while the fireworks live; the later counts call Launched() afresh.
  const auto launched = Launched();
  ASSERT_EQ(launched.size(), 3u);
  // The templates are copied, not moved out of the generator.
  EXPECT_EQ(generatorObject->ChildCount(), 3u);
  for (Object* firework : launched) {
    EXPECT_TRUE(firework->Shown());
    const glm::vec3 at = firework->WorldPosition();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -4.5f);
  }
  ASSERT_EQ(audio.starts.size(), 3u);
  for (const auto& start : audio.starts) {
    EXPECT_GE(start.pitch, 0.5f);
    EXPECT_LE(start.pitch, 1.0f);
  }
  // The burst plays once shown; every firework goes after 5 seconds, and no other comes.
  Frames(1);
  EXPECT_TRUE(launched.front()->Get<ParticleEffect>()->IsPlaying());
  // With the frame before, 49 steps make 4.9 seconds; two more make 5.1. Staying clear of 5.0
  // keeps rounding of the 0.1 steps out of the result.
  Frames(48);
  EXPECT_EQ(Launched().size(), 3u);
  Frames(2);
  EXPECT_TRUE(Launched().empty());
}

TEST_F(FireworksTest, LaunchesNothingByItselfWhileSwitchedOff) {
  Frames(100);
  EXPECT_TRUE(Launched().empty());
  EXPECT_TRUE(audio.starts.empty());
  // Ten seconds have passed, far more than either timer holds, so unchanged values show that
  // neither counts down while off.
  EXPECT_FLOAT_EQ(generator->timer1, 0.5f);
  EXPECT_FLOAT_EQ(generator->timer2, 1.0f);
}

TEST_F(FireworksTest, TheFirstLaunchesComeOnceEachTimerHasRunOut) {
  generator->enabled = true;
  // Quarter-second frames: timer1 reaches exactly 0 after two, which is not yet below 0.
  const size_t expected[] = {0, 0, 1, 1, 2};
  for (size_t frame = 0; frame < std::size(expected); ++frame) {
    scene.Frame(0.25f);
    EXPECT_EQ(audio.starts.size(), expected[frame]) << "frame " << frame + 1;
  }
}

TEST_F(FireworksTest, AutomaticFireworksStayAboveTheBoardNearTheOrigin) {
  generator->enabled = true;
  generator->celebration = 60.0f;
  for (int frame = 0; frame < 600; ++frame) {
    scene.Frame(kStep);
    for (Object* firework : Launched()) {
      const glm::vec3 at = firework->WorldPosition();
      ASSERT_LE(std::abs(at.x), 5.0f);
      ASSERT_LE(std::abs(at.z), 5.0f);
      ASSERT_GE(at.y, 1.0f);
      ASSERT_LE(at.y, 5.0f);
    }
  }
  // Two launchers firing every 0.5 to 2 seconds over 60 seconds.
  EXPECT_GE(audio.starts.size(), 60u);
  EXPECT_LE(audio.starts.size(), 240u);
  EXPECT_EQ(generatorObject->ChildCount(), 3u);
}

TEST_F(FireworksTest, TheLaunchesEndWithTheCelebrationAndTheLastBurstsFade) {
  generator->enabled = true;
  float switchedOn = 0.0f;
  while (generator->enabled && switchedOn < 100.0f) {
    scene.Frame(kStep);
    switchedOn += kStep;
  }
  EXPECT_NEAR(switchedOn, generator->celebration, 1.5f * kStep) << "switched itself off";
  const size_t launched = audio.starts.size();
  EXPECT_GE(launched, 4u) << "two launchers firing every 0.5 to 2 seconds";
  // The last copies go 5 seconds after their launch; nothing more is launched, nothing plays.
  Frames(51);
  EXPECT_TRUE(Launched().empty());
  Frames(300);
  EXPECT_EQ(audio.starts.size(), launched);
  EXPECT_TRUE(scene.root().GetInChildren<ParticleEffect>().empty());
}

TEST_F(FireworksTest, ARandomFireworkDrawsTemplateThenXZYThenPitch) {
  for (uint64_t seed : {3u, 11u, 12345u}) {
    SCOPED_TRACE(seed);
    scene.random().Seed(seed);
    Random expected(seed);
    // Each draw has its own statement because the order matters: z comes before y, and one extra
    // or swapped draw would shift all that follow.
    const int pick = expected.Range(0, 3);
    const float x = expected.Range(-5.0f, 5.0f);
    const float z = expected.Range(-5.0f, 5.0f);
    const float y = expected.Range(1.0f, 5.0f);
    const float pitch = expected.Range(0.5f, 1.0f);

    generator->FireWork();
    // The newest launch is the last root child; those of earlier seeds are still there, since no
    // frame runs in between.
    Object& firework = *scene.root().children().back();
    EXPECT_EQ(firework.name(), generatorObject->ChildAt(static_cast<size_t>(pick)).name());
    EXPECT_EQ(firework.WorldPosition(), glm::vec3(x, y, z));
    EXPECT_FLOAT_EQ(audio.starts.back().pitch, pitch);
  }
}

}  // namespace
}  // namespace tl
