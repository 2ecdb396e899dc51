/*
 * Checks clip lengths and the playback of sound sources by stepping a scene in fixed frames of 0.1
 * s. A source asks the scene's audio backend for a voice on Play, and each frame moves the
 * position on by the step times the pitch. The null backend makes no sound but keeps time and
 * counts voices, so the tests can read positions and see when voices end. The later tests cover
 * removal, copying, a replaced backend and a scene destroyed while playing.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

constexpr float kStep = 0.1f;

// A silent clip of `seconds` at 100 samples a second.
std::shared_ptr<const AudioClip> Clip(float seconds, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->sampleRate = 100;
  clip->channels = channels;
  // The cast cuts the length to whole frames before multiplying by the channels, so no frame is
  // left partly filled: 1 s in stereo gives 200 values and still lasts 1 s.
  clip->samples.assign(static_cast<size_t>(seconds * 100.0f) * channels, 0.0f);
  return clip;
}

// A scene with one sound object, stepped in fixed frames.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &scene.Create("Sound");
    source = &object->Add<AudioSource>();
    source->clip = Clip(1.0f);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame(kStep);
  }
  // The cast is unchecked and holds only while the scene's backend is a NullAudioBackend, as it is
  // by default in these tests.
  NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(scene.audio()); }

  Scene scene;
  Object* object = nullptr;
  AudioSource* source = nullptr;
};

TEST(AudioClip, LengthCountsFramesAtTheSampleRate) {
  struct Case {
    int sampleRate;
    int channels;
    size_t samples;
    float expected;
  };
  // An incomplete last frame does not count: 101 samples in two channels are 50 frames, or 0.5 s.
  // A zero rate or channel count gives length 0 instead of a division by zero.
  const Case cases[] = {
      {100, 1, 100, 1.0f}, {100, 2, 100, 0.5f}, {100, 2, 101, 0.5f},
      {0, 1, 100, 0.0f},   {100, 0, 100, 0.0f}, {44100, 1, 0, 0.0f},
  };
  for (const auto& c : cases) {
    AudioClip clip{"c", c.sampleRate, c.channels, std::vector<float>(c.samples)};
    EXPECT_FLOAT_EQ(clip.Length(), c.expected) << c.sampleRate << " " << c.channels;
  }
}

TEST_F(AudioTest, PlaybackLastsTheClipLengthOverThePitch) {
  struct Case {
    float pitch;
    int framesPlaying;  // still playing after this many frames
    int framesDone;     // finished after this many
  };
  // At pitch 2 the 1 s clip lasts 0.5 s, or 5 frames. The checks sit one frame to either side, at
  // 4 and 6, because summed float steps may land just before or after the exact end.
  const Case cases[] = {{1.0f, 9, 11}, {2.0f, 4, 6}, {0.5f, 19, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(c.framesPlaying);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->time(), c.framesPlaying * kStep * c.pitch, 1e-4f);
    Frames(c.framesDone - c.framesPlaying);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);  // the next play starts from the beginning
  }
}

TEST_F(AudioTest, PitchChangesTakeEffectWhilePlaying) {
  source->Play();
  Frames(4);  // 0.4 s of a 1 s clip
  // The pitch is read as time passes. Had it been fixed by Play, the source would stand at 0.6 s
  // after these frames and still be playing.
  source->pitch = 3.0f;
  Frames(2);  // +0.6 s
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoopingKeepsPlayingAndWraps) {
  source->loop = true;
  source->Play();
  // 3.5 s over a 1 s clip wraps three times and leaves 0.5 s.
  Frames(35);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, StopEndsAndPlayRestartsFromTheStart) {
  source->Play();
  Frames(5);
  source->Play();  // a playing source restarts
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // Ten frames have run since the first Play, but only five since the restart, so the source is at
  // 0.5 s and still playing.
  Frames(5);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayPositionSetBeforePlayingIsWherePlayStarts) {
  source->SetTime(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // From 0.5 s, four frames lead to 0.9 s and two more pass the end at 1 s.
  Frames(4);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();  // the set position was used once
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->SetTime(0.9f);  // while playing: seeks
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetTime(2.0f);  // past the end of a clip that does not loop
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoopingMusicStartsAtItsPositionModuloTheLength) {
  source->clip = Clip(3.0f);
  source->loop = true;
  // 333 whole rounds of the 3 s clip take 999 s, which leaves a start position of 1 s.
  source->SetTime(1000.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
}

TEST_F(AudioTest, PausedSourcesHoldTheirPosition) {
  source->Play();
  Frames(3);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  // Twenty frames are 2 s, twice the clip's length, so a pause that let time run on would show.
  Frames(20);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Frames(3);
  EXPECT_NEAR(source->time(), 0.6f, 1e-4f);

  scene.audio().PauseAll();  // the window lost focus
  Frames(20);
  // Pausing the backend freezes the position but leaves the source's own state alone, so it still
  // counts as playing, unlike after Pause.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 0.6f, 1e-4f);
  scene.audio().ResumeAll();
  Frames(5);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayOnStartPlaysInTheFirstFrame) {
  // The flag acts when the source starts in its first frame, so it can still be set after the
  // component was added.
  source->playOnStart = true;
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, SourceWithoutClipPlaysNothing) {
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(backend().VoiceCount(), 0u);
}

TEST_F(AudioTest, RemovedSourcesStop) {
  Ref<AudioSource> handle(source);
  source->loop = true;
  source->Play();
  Object& other = scene.Create("Other");
  AudioSource& second = other.Add<AudioSource>();
  second.clip = Clip(1.0f);
  second.loop = true;
  second.Play();
  ASSERT_EQ(backend().VoiceCount(), 2u);

  // Something still holding the removed source must not keep it sounding.
  std::shared_ptr<Component> keptAlive = source->SharedFromThis();
  scene.RemoveNow(*object);
  EXPECT_FALSE(handle);
  // Reading the source after its removal is valid only because keptAlive still owns the component.
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);  // the frame lets go of the removed source; the other plays on
  EXPECT_EQ(backend().VoiceCount(), 1u);
  EXPECT_TRUE(second.IsPlaying());
  keptAlive.reset();

  // Remove waits for the end of the frame, while RemoveNow above acts at once.
  scene.Remove(other);  // at the end of the frame
  Frames(1);
  EXPECT_EQ(backend().VoiceCount(), 0u);
}

TEST_F(AudioTest, CopiedSourcesKeepTheirSettingsButDoNotPlay) {
  source->pitch = 0.8f;
  source->loop = true;
  source->Play();
  Object& copy = scene.Copy(*object);
  AudioSource* copied = copy.Get<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->pitch, 0.8f);
  EXPECT_TRUE(copied->loop);
  EXPECT_EQ(copied->clip, source->clip);
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ReplacingTheBackendStopsItsSoundsSafely) {
  source->Play();
  // The sound was started on the backend being replaced, so the source must forget it and begin
  // its next one on the new backend.
  scene.SetAudio(std::make_unique<NullAudioBackend>());
  EXPECT_FALSE(source->IsPlaying());
  source->Stop();  // must not reach the old backend
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioLifetime, SceneEndsWithSourcesPlaying) {
  auto scene = std::make_unique<Scene>();
  AudioSource& source = scene->Create("Music").Add<AudioSource>();
  source.clip = Clip(1.0f);
  source.loop = true;
  source.Play();
  scene->Frame(kStep);
  // The scene must be able to tear down its sources and its backend while a looping voice is still
  // active.
  EXPECT_NO_FATAL_FAILURE(scene.reset());
}

}  // namespace
}  // namespace tl
