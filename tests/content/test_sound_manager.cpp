/*
 * Drives the sound manager frame by frame and checks what a recording audio backend was asked to
 * play: which object started, with which clip and pitch, and when. The fixture builds a screen
 * with one manager and steps it in fixed time. Its tests cover reloads and duplicate managers, the
 * pop and plop sounds that share one source and its pitch, and the sounds with sources of their
 * own. The last test wires a manager by hand to check where the music starts.
 */
#include "presentation/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "content/sound_content.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "recording_audio.h"

namespace tl {
namespace {

using recording::RecordAudio;
using recording::RecordingAudio;

// Three of these steps make 0.15 seconds, the wait the plop tests expect between the call and the
// sound.
constexpr float kStep = 0.05f;

// A game screen holding the sound manager and one object of its own, as a reloaded screen has.
class SoundManagerTest : public ::testing::Test {
 protected:
  // Goes through a builder instead of creating the objects directly, because Reload runs it again
  // and so produces the second manager that the reload test needs. A failed assertion here makes
  // GoogleTest skip the test body, so the tests can use the manager without checking it.
  void SetUp() override {
    scene.SetBuilder([](Scene& s) {
      BuildSoundManager(s);
      s.Create("Level Object");
    });
    scene.Build();
    scene.Frame(kStep);
    manager = scene.FindSingle<SoundManager>();
    ASSERT_NE(manager, nullptr);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame(kStep);
  }
  // The source on the manager's own object. Pops and plops both play through it, and the recorder
  // lists them under "Sound Manager".
  AudioSource& Own() { return *manager->object().Get<AudioSource>(); }
  size_t ManagerCount() const { return scene.root().GetInChildren<SoundManager>(true).size(); }

  // Must be declared before audio, whose initialiser uses it. The recorder is then in place before
  // SetUp builds the screen and sees the very first start of the music.
  Scene scene;
  RecordingAudio& audio = RecordAudio(scene);
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, ReloadKeepsTheFirstManagerAndTheMusicPlaysOn) {
  AudioSource& music = *manager->musicSource;
  const float length = music.clip->Length();
  Frames(10);
  ASSERT_TRUE(music.IsPlaying());
  const float before = music.time();

  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload);
    scene.Reload();
    Frames(10);
    // Each reload has built another manager, so a count of one shows that the newcomer is gone,
    // and the pointer check below shows that the older one stayed.
    EXPECT_EQ(ManagerCount(), 1u);
    EXPECT_EQ(scene.FindSingle<SoundManager>(), manager);
    EXPECT_NE(scene.Find("Level Object"), nullptr);  // the rest of the screen is built anew
  }
  EXPECT_EQ(audio.StartsOf("Music").size(), 1u);
  EXPECT_TRUE(music.IsPlaying());
  // 20 frames later, modulo the loop.
  const float advanced = std::fmod(music.time() - before + length, length);
  EXPECT_NEAR(advanced, 20 * kStep, 1e-3f);
}

TEST_F(SoundManagerTest, ASecondManagerInTheSameScreenRemovesItself) {
  // Covers a freshly built manager and a copy of the living one. The return type must be spelled
  // out, since a deduced one would drop the reference.
  const std::function<Object&()> seconds[] = {
      [&]() -> Object& { return BuildSoundManager(scene); },
      [&]() -> Object& { return scene.Copy(manager->object()); },
  };
  for (const auto& makeSecond : seconds) {
    Object& second = makeSecond();
    // The duplicate is marked as removed within the call that makes it, before a frame has run.
    EXPECT_TRUE(second.IsRemoved());
    Frames(2);
    EXPECT_EQ(ManagerCount(), 1u);
    EXPECT_EQ(scene.FindSingle<SoundManager>(), manager);
  }
  EXPECT_EQ(audio.StartsOf("Music").size(), 1u);
}

TEST_F(SoundManagerTest, PopPlaysTheIslandPopAtPitchOne) {
  // Stands for the pitch an earlier plop may have left on the shared source, which Pop has to set
  // back to one.
  Own().pitch = 0.6f;
  manager->Pop();
  ASSERT_EQ(audio.StartsOf("Sound Manager").size(), 1u);
  const auto start = audio.StartsOf("Sound Manager").back();
  EXPECT_EQ(start.clip, manager->islandPop->name);
  EXPECT_FLOAT_EQ(start.pitch, 1.0f);
}

// The pitch is set on the shared source at once while the sound waits. A second call during that
// wait therefore changes the pitch of the first plop too.
TEST_F(SoundManagerTest, TwoPlopsApartPlayAtTheLaterPitch) {
  manager->WaterPlop();
  const float first = Own().pitch;
  Frames(2);  // 0.1 seconds
  manager->WaterPlop();
  const float second = Own().pitch;
  // If the two pitches happened to be equal, the test could not tell which of them was used.
  ASSERT_NE(first, second);
  EXPECT_TRUE(audio.StartsOf("Sound Manager").empty());

  Frames(6);
  const auto plays = audio.StartsOf("Sound Manager");
  ASSERT_EQ(plays.size(), 2u);
  // Steps back over the six frames just run to get the time of the second call.
  const float calledAt = scene.time() - 6 * kStep;
  for (size_t n = 0; n < plays.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(plays[n].pitch, second);
    const auto& plops = manager->waterPlops;
    EXPECT_TRUE(std::any_of(plops.begin(), plops.end(),
                            [&](const auto& clip) { return clip->name == plays[n].clip; }));
  }
  // The first call came two steps earlier, so it sounds at calledAt - 0.1 + 0.15, which is 0.05
  // seconds after the second call.
  EXPECT_NEAR(plays[0].time, calledAt - 2 * kStep + 0.15f, 1e-4f);
  EXPECT_NEAR(plays[1].time, calledAt + 0.15f, 1e-4f);
}

TEST_F(SoundManagerTest, APopDuringThePlopWaitLeavesThePlopAtPitchOne) {
  manager->WaterPlop();
  Frames(1);
  manager->Pop();
  // Together with the frame before the pop this makes 0.2 seconds, enough for the waiting plop to
  // sound.
  Frames(3);
  const auto plays = audio.StartsOf("Sound Manager");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, manager->islandPop->name);
  EXPECT_NE(plays[1].clip, manager->islandPop->name);
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.0f);
}

TEST_F(SoundManagerTest, PowerUpPitchStaysWithinItsRange) {
  // Both start outside the allowed range on the far side, so the first pitch replaces them.
  float lowest = 2.0f;
  float highest = 0.0f;
  for (int n = 0; n < 2000; ++n) {
    manager->PowerUp();
    const float pitch = audio.starts.back().pitch;
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
  }
  EXPECT_EQ(audio.StartsOf("Power Up").size(), 2000u);
  EXPECT_GE(lowest, 0.7f);
  EXPECT_LE(highest, 1.0f);
  // The whole range is used, not a corner of it.
  EXPECT_LT(lowest, 0.71f);
  EXPECT_GT(highest, 0.99f);
}

TEST_F(SoundManagerTest, LevelEndSoundsPlayTheirOwnSources) {
  struct Case {
    std::function<void(SoundManager&)> play;
    const char* source;
  };
  const Case cases[] = {{[](SoundManager& m) { m.LastPlace(); }, "Last Place"},
                        {[](SoundManager& m) { m.Fuse(); }, "Fuse"},
                        {[](SoundManager& m) { m.LevelWin(); }, "Level Win"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const size_t before = audio.starts.size();
    c.play(*manager);
    // No frame runs in between, so these sounds must start at once, and one call may start just
    // one source.
    ASSERT_EQ(audio.starts.size(), before + 1);
    EXPECT_EQ(audio.starts.back().object, c.source);
    EXPECT_FALSE(audio.starts.back().clip.empty());
  }
}

// A manager configured by hand, with a music source that waits to be started.
TEST(SoundManagerStart, MusicStartsAtARandomTimeUpToAThousandSeconds) {
  for (uint64_t seed : {1u, 2u, 77u}) {
    SCOPED_TRACE(seed);
    Scene scene;
    scene.random().Seed(seed);
    Object& object = scene.Create("Sound Manager");
    auto& manager = object.Add<SoundManager>();
    object.Add<AudioSource>();
    Object& musicObject = scene.Create("Music", &object);
    auto& music = musicObject.Add<AudioSource>();
    // Has to be set before the first frame, in which the start handler picks the time.
    manager.musicSource = Ref<AudioSource>(&music);
    scene.Frame(kStep);

    // The start handler makes the scene's only draw.
    Random expected(seed);
    const float time = expected.Range(0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(music.time(), time);
  }
}

}  // namespace
}  // namespace tl
