#include "platform/openal_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "wave_file.h"

namespace tl {
namespace {

constexpr int kRate = 44100;
// Frames of real time: the wave device writes its output as the wall clock runs.
constexpr float kFrame = 0.01f;
// Samples louder than this count as sound in the device's output.
constexpr float kLoud = 0.01f;

std::string SoundStem() {
  return (std::filesystem::temp_directory_path() /
          ("tidelands-test-sound-" + std::to_string(getpid())))
      .string();
}

// The file this process's sound device writes.
std::string WavePath() {
  return SoundStem() + ".wav";
}

// The sound library's settings for this process.
std::string ConfigPath() {
  return SoundStem() + ".conf";
}

// Points the sound library at its wave-file device before anything opens a device: the library
// reads its settings once per process.
class WaveDeviceEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ofstream(ConfigPath()) << "[general]\n"
                                   "drivers = wave\n"
                                   "sample-type = int16\n"
                                   "channels = stereo\n"
                                   "frequency = "
                                << kRate << "\n[wave]\nfile = " << WavePath() << "\n";
    setenv("ALSOFT_CONF", ConfigPath().c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override {
    std::filesystem::remove(ConfigPath());
    std::filesystem::remove(WavePath());
  }
};

[[maybe_unused]] auto* const kWaveDevice =
    ::testing::AddGlobalTestEnvironment(new WaveDeviceEnvironment);

// A mono sine of `seconds` gliding from `startHz` to `endHz`; `decay` fades it out exponentially
// (per second), for a pop.
std::shared_ptr<const AudioClip> Tone(std::string name, float seconds, float startHz, float endHz,
                                      float amplitude, float decay = 0.0f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kRate;
  size_t count = static_cast<size_t>(seconds * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = startHz + (endHz - startHz) * t / seconds;
    phase += 2.0 * std::numbers::pi * hz / kRate;
    clip->samples.push_back(static_cast<float>(amplitude * std::exp(-decay * t) * std::sin(phase)));
  }
  return clip;
}

std::shared_ptr<const AudioClip> Pop() {
  return Tone("pop", 0.08f, 900.0f, 300.0f, 0.8f, 30.0f);
}
std::shared_ptr<const AudioClip> LevelWin() {
  return Tone("level win", 0.6f, 440.0f, 880.0f, 0.5f);
}

// A scene whose audio is the OpenAL backend on the wave-file device.
class WaveAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(WavePath());
    OpenDevice();
  }

  void OpenDevice() {
    std::string reason;
    auto opened = OpenAlAudioBackend::Open(reason);
    ASSERT_TRUE(opened) << reason;
    backend = opened.get();
    scene.SetAudio(std::move(opened));
  }

  // Closes the device, which finishes its file, and reads what it played.
  WaveSound CloseAndListen() {
    scene.SetAudio(nullptr);
    backend = nullptr;
    auto sound = ReadWaveFile(WavePath());
    EXPECT_TRUE(sound) << "no readable wave file at " << WavePath();
    return sound.value_or(WaveSound{});
  }

  AudioSource& AddSource(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    AudioSource& source = scene.Create(name).Add<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }

  // Runs frames for `seconds` of real time.
  void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame();
  }

  // Runs frames until none of `sources` plays; false if that takes more than `timeout` seconds.
  bool RunUntilQuiet(std::initializer_list<const AudioSource*> sources, float timeout = 5.0f) {
    for (float t = 0.0f; t < timeout; t += kFrame) {
      bool playing = false;
      for (const AudioSource* source : sources) playing = playing || source->IsPlaying();
      if (!playing) return true;
      Frame();
    }
    return false;
  }

  void Frame() {
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
    scene.Frame(kFrame);
  }

  Scene scene;
  OpenAlAudioBackend* backend = nullptr;
};

TEST_F(WaveAudioTest, PopAndSweepReachTheDevice) {
  AudioSource& pop = AddSource("Pop", Pop());
  AudioSource& win = AddSource("Win", LevelWin());
  pop.Play();
  win.Play();
  EXPECT_TRUE(pop.IsPlaying());
  EXPECT_TRUE(win.IsPlaying());
  ASSERT_TRUE(RunUntilQuiet({&pop, &win}));
  scene.Frame(kFrame);
  EXPECT_EQ(backend->VoiceCount(), 0u);  // finished playbacks are let go

  WaveSound sound = CloseAndListen();
  EXPECT_EQ(sound.channels, 2);
  EXPECT_GT(Peak(sound), 0.2f);
  // The sweep is the longer sound; it sounds for its whole length, and nothing after it.
  EXPECT_NEAR(LoudSpan(sound, kLoud), 0.6f, 0.03f);
}

TEST_F(WaveAudioTest, PitchTwoHalvesThePlayedLength) {
  auto tone = Tone("tone", 0.4f, 440.0f, 440.0f, 0.5f);
  float spans[2] = {};
  const float pitches[2] = {1.0f, 2.0f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) OpenDevice();
    AudioSource& source = AddSource("Tone", tone);
    source.pitch = pitches[i];
    source.Play();
    ASSERT_TRUE(RunUntilQuiet({&source}));
    RunFor(0.05f);
    spans[i] = LoudSpan(CloseAndListen(), kLoud);
  }
  EXPECT_NEAR(spans[0], 0.4f, 0.02f);
  EXPECT_NEAR(spans[1] / spans[0], 0.5f, 0.05f);
}

TEST_F(WaveAudioTest, SpatialSoundsAreHeardFromTheCamera) {
  struct Case {
    float cameraYawDegrees;  // 0 looks along -z; 180 along +z
    glm::vec3 cameraPosition;
    bool spatial;
    int louder;  // the louder channel (0 left, 1 right), -1 for both alike
  };
  const Case cases[] = {
      {0.0f, {0.0f, 0.0f, 10.0f}, true, 1},
      {180.0f, {0.0f, 0.0f, -10.0f}, true, 0},
      {0.0f, {0.0f, 0.0f, 10.0f}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraYawDegrees);
    SCOPED_TRACE(c.spatial);
    if (!backend) OpenDevice();
    Object& eye = scene.Create("Camera");
    eye.Add<Camera>();
    eye.localPosition = c.cameraPosition;
    eye.localRotation = glm::angleAxis(glm::radians(c.cameraYawDegrees), glm::vec3(0, 1, 0));
    AudioSource& bang = AddSource("Bang", Tone("bang", 0.3f, 440.0f, 440.0f, 0.5f));
    bang.object().localPosition = {8.0f, 0.0f, 0.0f};
    bang.spatial = c.spatial;
    scene.Frame(kFrame);  // places the listener
    bang.Play();
    ASSERT_TRUE(RunUntilQuiet({&bang}));
    WaveSound sound = CloseAndListen();
    ASSERT_EQ(sound.channels, 2);
    double energy[2] = {0.0, 0.0};
    for (size_t i = 0; i < sound.samples.size(); ++i)
      energy[i % 2] += sound.samples[i] * sound.samples[i];
    ASSERT_GT(energy[0] + energy[1], 1.0);
    if (c.louder < 0)
      EXPECT_NEAR(energy[0] / energy[1], 1.0, 0.05);
    else
      EXPECT_GT(energy[c.louder], 2.0 * energy[1 - c.louder]);
    scene.RemoveNow(eye);
    scene.RemoveNow(bang.object());
  }
}

TEST_F(WaveAudioTest, PausesHoldThePlaceAndResumeAllKeepsOwnPauses) {
  auto tone = Tone("tone", 3.0f, 440.0f, 440.0f, 0.3f);
  AudioSource& held = AddSource("Held", tone);
  AudioSource& other = AddSource("Other", tone);
  held.loop = other.loop = true;
  held.Play();
  other.Play();
  RunFor(0.1f);

  held.Pause();
  EXPECT_TRUE(held.IsPaused());
  EXPECT_FALSE(held.IsPlaying());
  float heldAt = held.time();
  backend->PauseAll();  // the window lost focus
  float otherAt = other.time();
  RunFor(0.15f);
  EXPECT_NEAR(held.time(), heldAt, 1e-3f);
  EXPECT_NEAR(other.time(), otherAt, 1e-3f);
  EXPECT_TRUE(other.IsPlaying());  // on hold with the device, not paused on its own

  backend->ResumeAll();
  RunFor(0.15f);
  EXPECT_TRUE(held.IsPaused());
  EXPECT_NEAR(held.time(), heldAt, 1e-3f);
  EXPECT_GT(other.time(), otherAt + 0.05f);

  held.UnPause();
  EXPECT_TRUE(held.IsPlaying());
  RunFor(0.15f);
  EXPECT_GT(held.time(), heldAt + 0.05f);
}

TEST_F(WaveAudioTest, PlayWhileHeldBeginsOnResumeAtItsPosition) {
  AudioSource& source = AddSource("Tone", Tone("tone", 3.0f, 440.0f, 440.0f, 0.3f));
  backend->PauseAll();
  source.SetTime(0.25f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(source.time(), 0.25f);
  backend->ResumeAll();
  auto resumed = std::chrono::steady_clock::now();
  RunFor(0.1f);
  float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - resumed).count();
  // The device reports its place in steps of its mixing period.
  EXPECT_NEAR(source.time(), 0.25f + elapsed, 0.1f);
}

TEST_F(WaveAudioTest, PlayPositionsAndSeeks) {
  auto tone = Tone("tone", 1.0f, 440.0f, 440.0f, 0.3f);
  AudioSource& looped = AddSource("Music", tone);
  looped.loop = true;
  looped.SetTime(1000.3f);
  looped.Play();
  EXPECT_NEAR(looped.time(), 0.3f, 0.1f);  // modulo the clip length
  looped.SetTime(2.7f);
  EXPECT_NEAR(looped.time(), 0.7f, 0.1f);

  AudioSource& once = AddSource("Once", tone);
  once.Play();
  once.SetTime(0.5f);
  EXPECT_NEAR(once.time(), 0.5f, 0.1f);
  once.SetTime(1.5f);  // past the end of a clip that does not loop
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(WaveAudioTest, FinishedPlaybackEnds) {
  AudioSource& pop = AddSource("Pop", Pop());
  pop.Play();
  RunFor(0.3f);
  EXPECT_FALSE(pop.IsPlaying());
  EXPECT_FLOAT_EQ(pop.time(), 0.0f);  // the next play starts from the beginning
  EXPECT_EQ(backend->VoiceCount(), 0u);
  pop.Play();  // the device source goes back to the pool and serves again
  EXPECT_TRUE(pop.IsPlaying());
}

TEST_F(WaveAudioTest, WhatCannotPlayPlaysNothing) {
  struct Case {
    const char* what;
    std::shared_ptr<const AudioClip> clip;
    float position;
  };
  auto threeChannels =
      std::make_shared<AudioClip>(AudioClip{"3", kRate, 3, std::vector<float>(300)});
  auto noRate = std::make_shared<AudioClip>(AudioClip{"rate", 0, 1, std::vector<float>(300)});
  auto empty = std::make_shared<AudioClip>(AudioClip{"empty", kRate, 1, {}});
  const Case cases[] = {
      {"no clip", nullptr, 0.0f},
      {"empty clip", empty, 0.0f},
      {"three channels", threeChannels, 0.0f},
      {"no sample rate", noRate, 0.0f},
      {"past the end", Pop(), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& source = AddSource(c.what, c.clip);
    source.SetTime(c.position);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend->VoiceCount(), 0u);
  }
}

TEST_F(WaveAudioTest, RemovedAndDestroyedSourcesStop) {
  auto tone = Tone("tone", 1.0f, 440.0f, 440.0f, 0.3f);
  AudioSource& removed = AddSource("Removed", tone);
  AudioSource& destroyed = AddSource("Destroyed", tone);
  AudioSource& stays = AddSource("Stays", tone);
  for (AudioSource* source : {&removed, &destroyed, &stays}) {
    source->loop = true;
    source->Play();
  }
  ASSERT_EQ(backend->VoiceCount(), 3u);

  // Something still holding the removed source must not keep it sounding.
  std::shared_ptr<Component> keptAlive = removed.SharedFromThis();
  scene.RemoveNow(removed.object());
  EXPECT_FALSE(removed.IsPlaying());
  scene.Remove(destroyed.object());
  scene.Frame(kFrame);  // ends the removed one's playback; destroys the other at the frame's end
  EXPECT_EQ(backend->VoiceCount(), 1u);
  EXPECT_TRUE(stays.IsPlaying());
  keptAlive.reset();
}

TEST_F(WaveAudioTest, ClipsAreUploadedOnceAndLetGoWithTheirClip) {
  auto pop = Pop();
  AudioSource& first = AddSource("First", pop);
  AudioSource& second = AddSource("Second", pop);
  first.Play();
  second.Play();
  EXPECT_EQ(backend->BufferCount(), 1u);
  ASSERT_TRUE(RunUntilQuiet({&first, &second}));
  first.clip = second.clip = nullptr;
  pop.reset();
  scene.Frame(kFrame);
  EXPECT_EQ(backend->BufferCount(), 0u);

  // A new clip, wherever it is made, gets its own buffer.
  AudioSource& third = AddSource("Third", LevelWin());
  third.Play();
  EXPECT_TRUE(third.IsPlaying());
  EXPECT_EQ(backend->BufferCount(), 1u);
}

TEST(OpenAudioDevice, MutedOpensNoDeviceAndWritesNothing) {
  std::filesystem::remove(WavePath());
  std::ostringstream err;
  Scene scene;
  scene.SetAudio(OpenAudioDevice(err, true));
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&scene.audio()), nullptr);
  AudioSource& source = scene.Create("Win").Add<AudioSource>();
  source.clip = LevelWin();
  source.Play();
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
  scene.SetAudio(nullptr);
  EXPECT_FALSE(std::filesystem::exists(WavePath()));
  EXPECT_EQ(err.str(), "");
}

TEST(OpenAudioDevice, OpensTheDeviceWhenThereIsOne) {
  std::ostringstream err;
  auto backend = OpenAudioDevice(err);
  EXPECT_NE(dynamic_cast<OpenAlAudioBackend*>(backend.get()), nullptr);
  EXPECT_EQ(err.str(), "");
}

// Without any device the game plays silently and says so in one line. The library reads its
// settings once per process, so this runs in a fresh one.
TEST(OpenAudioDeviceDeathTest, NoDeviceGivesSilenceAndOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        std::ostringstream err;
        auto backend = OpenAudioDevice(err);
        std::string line = err.str();
        std::fputs(line.c_str(), stderr);
        bool oneLine = !line.empty() && line.find('\n') == line.size() - 1;
        bool silent = dynamic_cast<NullAudioBackend*>(backend.get()) != nullptr;
        std::filesystem::remove(ConfigPath());  // this process ends before the suite's tear-down
        std::exit(oneLine && silent ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "tidelands: no sound device could be opened; playing without sound");
}

}  // namespace
}  // namespace tl
