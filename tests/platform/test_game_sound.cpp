// The game's own sounds, played by the game screen's sound manager through the OpenAL device and
// heard in the file the sound library's wave-file device writes (set up for this test program by
// the environment in test_openal_audio.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/game_start.h"
#include "content/sound_content.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/openal_audio.h"
#include "presentation/sound_manager.h"
#include "session/settings_store.h"
#include "wave_file.h"

namespace tl {
namespace {

// Frames of real time: the wave device writes its output as the wall clock runs.
constexpr float kFrame = 0.01f;
// Output samples louder than this count as sound.
constexpr float kLoud = 0.002f;
// Quiet longer than this separates two sounds.
constexpr float kGap = 0.05f;

// The file the wave device writes, as named in the sound library's settings for this program.
std::string WavePath() {
  const char* config = std::getenv("ALSOFT_CONF");
  if (!config) return "";
  std::ifstream file(config);
  const std::string key = "file = ";
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "";
}

// A stretch of sound in the device's output, in seconds from the start of the file.
struct Span {
  float start;
  float end;
  float length() const { return end - start; }
};

// The stretches of sound in `sound`, split where it is quiet for longer than `kGap`.
std::vector<Span> SoundSpans(const WaveSound& sound) {
  std::vector<Span> spans;
  const size_t channels = static_cast<size_t>(sound.channels);
  const size_t frames = sound.samples.size() / channels;
  const float rate = static_cast<float>(sound.sampleRate);
  for (size_t frame = 0; frame < frames; ++frame) {
    bool loud = false;
    for (size_t c = 0; c < channels; ++c)
      loud = loud || std::abs(sound.samples[frame * channels + c]) > kLoud;
    if (!loud) continue;
    const float t = static_cast<float>(frame) / rate;
    if (spans.empty() || t - spans.back().end > kGap)
      spans.push_back({t, t});
    else
      spans.back().end = t;
  }
  return spans;
}

// How long `clip` stays louder than `kLoud` when played at `gain`: from its first to its last
// such sample.
float LoudLength(const AudioClip& clip, float gain) {
  size_t first = clip.samples.size();
  size_t last = 0;
  for (size_t n = 0; n < clip.samples.size(); ++n)
    if (std::abs(clip.samples[n]) * gain > kLoud) {
      first = std::min(first, n);
      last = n;
    }
  if (first > last) return 0.0f;
  return static_cast<float>(last - first) / static_cast<float>(clip.sampleRate);
}

class GameSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WavePath().empty()) << "the wave-file device is not set up";
    std::filesystem::remove(WavePath());
    std::string reason;
    auto backend = OpenAlAudioBackend::Open(reason);
    ASSERT_TRUE(backend) << reason;
    scene.SetAudio(std::move(backend));
    StartGame(scene, {});
    // Only the sounds under test: the music and ambience do not start with the screen.
    for (AudioSource* source : scene.root().GetInChildren<AudioSource>(true))
      source->playOnStart = false;
    scene.Frame(kFrame);
    manager = scene.FindSingle<SoundManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(AnyPlaying());
  }

  // Runs frames in real time until no source of the screen plays (at most `timeout` seconds),
  // then `quiet` seconds more.
  void RunUntilQuiet(float quiet, float timeout = 6.0f) {
    for (float t = 0.0f; t < timeout && AnyPlaying(); t += kFrame) Frame();
    for (float t = 0.0f; t < quiet; t += kFrame) Frame();
  }

  bool AnyPlaying() const {
    for (AudioSource* source : scene.root().GetInChildren<AudioSource>(true))
      if (source->IsPlaying()) return true;
    return false;
  }

  void Frame() {
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
    scene.Frame(kFrame);
  }

  // Closes the device, which finishes its file, and reads what it played.
  WaveSound CloseAndListen() {
    scene.SetAudio(nullptr);
    auto sound = ReadWaveFile(WavePath());
    EXPECT_TRUE(sound) << "no readable wave file at " << WavePath();
    return sound.value_or(WaveSound{});
  }

  Scene scene;
  SoundManager* manager = nullptr;
};

TEST_F(GameSoundTest, PopAndLevelWinSoundFromTheDeviceForTheirLength) {
  manager->Pop();
  RunUntilQuiet(0.3f);
  manager->LevelWin();
  RunUntilQuiet(0.2f);

  WaveSound sound = CloseAndListen();
  ASSERT_EQ(sound.channels, 2);
  EXPECT_GT(Peak(sound), 0.1f);
  EXPECT_LT(Peak(sound), 1.0f);  // nothing clipped
  const std::vector<Span> spans = SoundSpans(sound);
  ASSERT_EQ(spans.size(), 2u);

  // Each sounds about as long as its clip stays audible at its source's volume; the device spreads
  // a mono sound over two channels at somewhere between half and full gain.
  struct Case {
    const char* what;
    const AudioClip& clip;
    float volume;
    Span span;
  };
  const SoundClips& clips = GameSoundClips();
  const AudioSource& own = *manager->object().Get<AudioSource>();
  const Case cases[] = {{"pop", *clips.pop, own.volume, spans[0]},
                        {"level win", *clips.levelWin, manager->levelWinSource->volume, spans[1]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GE(c.span.length(), LoudLength(c.clip, 0.5f * c.volume) - 0.02f);
    EXPECT_LE(c.span.length(), LoudLength(c.clip, c.volume) + 0.02f);
  }
  EXPECT_GT(spans[1].start - spans[0].end, 0.25f);
}

// The settings' volumes scale what the device plays: effects at 0 % are silent, at 50 % half as
// loud as at 100 %, and the music volume leaves the effects alone.
TEST_F(GameSoundTest, TheVolumeSettingsScaleTheMixAndZeroIsSilent) {
  SettingsStore* settings = scene.FindSingle<SettingsStore>();
  ASSERT_NE(settings, nullptr);
  struct Case {
    int effects;
    int music;
    bool mute;
  };
  const auto popPeak = [&](const Case& c) {
    // One wave device at a time: the last one closes before the file is started again.
    scene.SetAudio(nullptr);
    std::filesystem::remove(WavePath());
    std::string reason;
    auto backend = OpenAlAudioBackend::Open(reason);
    EXPECT_TRUE(backend) << reason;
    scene.SetAudio(std::move(backend));
    settings->Set({c.music, c.effects, c.mute, false});
    manager->Pop();
    RunUntilQuiet(0.2f);
    return Peak(CloseAndListen());
  };
  const float full = popPeak({100, 100, false});
  ASSERT_GT(full, 0.1f);
  // Silent: nothing above the device's last bit of rounding noise.
  constexpr float kSilence = 2.0f / 32768.0f;
  EXPECT_LE(popPeak({0, 100, false}), kSilence);
  EXPECT_LE(popPeak({100, 100, true}), kSilence);
  EXPECT_NEAR(popPeak({50, 100, false}), 0.5f * full, 0.05f * full);
  EXPECT_NEAR(popPeak({100, 0, false}), full, 0.05f * full);
}

}  // namespace
}  // namespace tl
