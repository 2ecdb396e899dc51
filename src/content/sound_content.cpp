#include "content/sound_content.h"

#include <array>
#include <initializer_list>
#include <string>

#include "content/clip_synthesis.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/sound_manager.h"

namespace tl {
namespace {

using synth::Add;
using synth::MakeClip;
using synth::Noise;
using synth::Note;
using synth::Tone;

// A rising blip, as an island lifts off the board.
std::shared_ptr<const AudioClip> MakePop() {
  auto buffer = synth::Silence(0.14f);
  Add(buffer, Tone{.length = 0.14f,
                   .from = 320.0f,
                   .to = 920.0f,
                   .gain = 0.6f,
                   .decay = 22.0f,
                   .overtone = 0.3f});
  synth::Normalise(buffer, 0.8f);
  return MakeClip("pop", std::move(buffer));
}

// A water drop: a bubble whose pitch rises quickly, with a little splash under it.
std::shared_ptr<const AudioClip> MakeWaterPlop(int variant, Random& random) {
  const float base = 340.0f + 70.0f * static_cast<float>(variant);
  auto buffer = synth::Silence(0.22f);
  Add(buffer, Tone{.length = 0.16f,
                   .from = base,
                   .to = base * 2.6f,
                   .gain = 0.7f,
                   .attack = 0.002f,
                   .decay = 26.0f});
  Add(buffer, Noise{.length = 0.12f, .gain = 0.15f, .decay = 35.0f, .smoothing = 0.6f}, random);
  synth::Normalise(buffer, 0.8f);
  return MakeClip("water_plop_" + std::to_string(variant), std::move(buffer));
}

// Plucked notes `spacing` seconds apart, each ringing for `ring` seconds.
void AddArpeggio(std::vector<float>& buffer, float start, float spacing, float ring,
                 std::initializer_list<int> notes, float gain, float bell) {
  float at = start;
  for (int note : notes) {
    Add(buffer, Tone{.start = at,
                     .length = ring,
                     .from = Note(note),
                     .to = Note(note),
                     .gain = gain,
                     .attack = 0.004f,
                     .decay = 5.0f,
                     .overtone = 0.25f,
                     .bell = bell});
    at += spacing;
  }
}

// A bright rising arpeggio: a workshop starts producing.
std::shared_ptr<const AudioClip> MakePowerUp() {
  auto buffer = synth::Silence(0.6f);
  AddArpeggio(buffer, 0.0f, 0.07f, 0.38f, {3, 7, 10, 15}, 0.35f, 0.1f);
  synth::Normalise(buffer, 0.8f);
  return MakeClip("power_up", std::move(buffer));
}

// Two bell strokes: the last piece fell into place.
std::shared_ptr<const AudioClip> MakeLastPlace() {
  auto buffer = synth::Silence(1.0f);
  AddArpeggio(buffer, 0.0f, 0.16f, 0.84f, {10, 15}, 0.4f, 0.35f);
  synth::Normalise(buffer, 0.8f);
  return MakeClip("last_place", std::move(buffer));
}

// A lit fuse: bright crackling hiss that grows.
std::shared_ptr<const AudioClip> MakeFuse(Random& random) {
  auto buffer = synth::Silence(1.0f);
  Add(buffer, Noise{.length = 1.0f, .gain = 0.25f, .attack = 0.7f, .smoothing = 0.2f}, random);
  Add(buffer, Noise{.length = 1.0f, .gain = 0.6f, .attack = 0.4f, .crackle = 0.985f}, random);
  synth::Normalise(buffer, 0.7f);
  return MakeClip("fuse", std::move(buffer));
}

// A short fanfare that settles on a held major chord.
std::shared_ptr<const AudioClip> MakeLevelWin() {
  auto buffer = synth::Silence(2.0f);
  AddArpeggio(buffer, 0.0f, 0.12f, 0.5f, {3, 7, 10}, 0.35f, 0.05f);
  for (int note : {3, 7, 10, 15})
    Add(buffer, Tone{.start = 0.36f,
                     .length = 1.6f,
                     .from = Note(note),
                     .to = Note(note),
                     .gain = 0.22f,
                     .attack = 0.02f,
                     .decay = 1.6f,
                     .overtone = 0.3f});
  synth::Normalise(buffer, 0.85f);
  return MakeClip("level_win", std::move(buffer));
}

// A bang: a dark thump and a crackling tail, darker for higher variants.
std::shared_ptr<const AudioClip> MakeBurst(int variant, Random& random) {
  const float dark = 0.85f + 0.04f * static_cast<float>(variant);
  auto buffer = synth::Silence(1.6f);
  Add(buffer,
      Noise{.length = 0.6f, .gain = 0.9f, .attack = 0.003f, .decay = 9.0f, .smoothing = dark},
      random);
  Add(buffer,
      Noise{.start = 0.15f,
            .length = 1.4f,
            .gain = 0.7f,
            .attack = 0.05f,
            .decay = 2.5f,
            .crackle = 0.97f + 0.008f * static_cast<float>(variant)},
      random);
  synth::Normalise(buffer, 0.8f);
  return MakeClip("firework_" + std::to_string(variant), std::move(buffer));
}

// The music's chords (soft pads, four bars repeated) and its two four-bar plucked lines.
constexpr float kBar = 2.4f;
constexpr std::array<std::array<int, 3>, 4> kChords{{
    {-21, -17, -14},  // C
    {-24, -21, -17},  // Am
    {-28, -24, -21},  // F
    {-26, -22, -19},  // G
}};
constexpr std::array<std::array<int, 8>, 8> kMelody{{
    {3, 7, 10, 7, 5, 7, 10, 15},
    {0, 3, 7, 3, 0, 3, 7, 10},
    {-4, 0, 3, 0, 5, 3, 0, -2},
    {-2, 2, 5, 2, 10, 5, 2, -2},
    {15, 10, 7, 10, 3, 7, 10, 7},
    {12, 7, 3, 7, 0, 3, 7, 3},
    {8, 5, 3, 0, 3, 5, 8, 5},
    {10, 7, 5, 2, -2, 2, 5, 7},
}};

// Calm music in C: C, Am, F, G twice over, the second time with a different line. The sounds
// that ring past the end continue at the start, so the loop has no seam.
std::shared_ptr<const AudioClip> MakeMusic() {
  // The pads repeat every four bars, so they are made once and laid down twice.
  auto pads = synth::Silence(kBar * static_cast<float>(kChords.size()));
  for (size_t b = 0; b < kChords.size(); ++b)
    for (int note : kChords[b])
      Add(pads,
          Tone{.start = kBar * static_cast<float>(b),
               .length = kBar + 0.6f,
               .from = Note(note),
               .to = Note(note),
               .gain = 0.12f,
               .attack = 0.6f,
               .decay = 0.35f},
          true);

  auto buffer = synth::Silence(kBar * static_cast<float>(kMelody.size()));
  for (size_t n = 0; n < buffer.size(); ++n) buffer[n] = pads[n % pads.size()];
  for (size_t b = 0; b < kMelody.size(); ++b) {
    float at = kBar * static_cast<float>(b);
    for (int note : kMelody[b]) {
      Add(buffer,
          Tone{.start = at,
               .length = 0.8f,
               .from = Note(note),
               .to = Note(note),
               .gain = 0.16f,
               .attack = 0.006f,
               .decay = 4.5f,
               .overtone = 0.2f,
               .bell = 0.05f},
          true);
      at += kBar / 8.0f;
    }
  }
  synth::Normalise(buffer, 0.6f);
  return MakeClip("music", std::move(buffer));
}

// Birdsong now and then over an eight-second loop.
std::shared_ptr<const AudioClip> MakeNature() {
  auto buffer = synth::Silence(8.0f);
  constexpr std::array<float, 6> kChirps{0.4f, 0.55f, 2.9f, 3.05f, 3.2f, 6.1f};
  for (size_t n = 0; n < kChirps.size(); ++n) {
    const float pitch = 2600.0f + 300.0f * static_cast<float>(n % 3);
    Add(buffer,
        Tone{.start = kChirps[n],
             .length = 0.09f,
             .from = pitch,
             .to = pitch * 1.35f,
             .gain = 0.3f,
             .attack = 0.01f,
             .decay = 18.0f},
        true);
  }
  synth::Normalise(buffer, 0.4f);
  return MakeClip("nature", std::move(buffer));
}

// The sea lapping: dark noise that swells every four seconds.
std::shared_ptr<const AudioClip> MakeWater(Random& random) {
  auto buffer = synth::Silence(8.0f);
  Add(buffer,
      Noise{.length = 8.0f, .gain = 0.5f, .attack = 0.0f, .smoothing = 0.96f, .swell = 0.25f},
      random, true);
  synth::Normalise(buffer, 0.4f);
  return MakeClip("water", std::move(buffer));
}

// A child source of the sound manager playing `clip`.
Ref<AudioSource> MakeSource(Scene& scene, Object& manager, std::string name,
                            std::shared_ptr<const AudioClip> clip, float volume,
                            bool ambience = false) {
  Object& holder = scene.Create(std::move(name), &manager);
  auto& source = holder.Add<AudioSource>();
  source.clip = std::move(clip);
  source.volume = volume;
  source.loop = ambience;
  source.playOnStart = ambience;
  return Ref<AudioSource>(&source);
}

}  // namespace

SoundClips SynthesiseSoundClips() {
  // The clips' own noise: fixed, and apart from the game's random numbers.
  Random noise(20240611);
  SoundClips clips;
  clips.pop = MakePop();
  for (int variant = 0; variant < 4; ++variant)
    clips.waterPlops.push_back(MakeWaterPlop(variant, noise));
  clips.powerUp = MakePowerUp();
  clips.lastPlace = MakeLastPlace();
  clips.fuse = MakeFuse(noise);
  clips.levelWin = MakeLevelWin();
  clips.music = MakeMusic();
  clips.nature = MakeNature();
  clips.water = MakeWater(noise);
  for (int variant = 0; variant < 3; ++variant) clips.bursts.push_back(MakeBurst(variant, noise));
  return clips;
}

const SoundClips& GameSoundClips() {
  static const SoundClips clips = SynthesiseSoundClips();
  return clips;
}

Object& BuildSoundManager(Scene& scene) {
  Object& object = scene.Create("Sound Manager");
  auto& manager = object.Add<SoundManager>();
  if (object.IsRemoved()) return object;  // the manager of an earlier screen plays on

  const SoundClips& clips = GameSoundClips();
  object.Add<AudioSource>().volume = 0.8f;
  manager.islandPop = clips.pop;
  manager.waterPlops = clips.waterPlops;
  manager.musicSource = MakeSource(scene, object, "Music", clips.music, 0.35f, true);
  manager.natureSource = MakeSource(scene, object, "Nature", clips.nature, 0.12f, true);
  manager.waterSource = MakeSource(scene, object, "Water", clips.water, 0.15f, true);
  manager.powerUpSource = MakeSource(scene, object, "Power Up", clips.powerUp, 0.7f);
  manager.lastPlaceSource = MakeSource(scene, object, "Last Place", clips.lastPlace, 0.8f);
  manager.levelWinSource = MakeSource(scene, object, "Level Win", clips.levelWin, 0.8f);
  manager.fuseSource = MakeSource(scene, object, "Fuse", clips.fuse, 0.6f);
  return object;
}

}  // namespace tl
