#include "content/effect_clips.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/clip_synthesis.h"

namespace tl {
namespace {

using synth::Add;
using synth::Filter;
using synth::MakeClip;
using synth::Noise;
using synth::Note;
using synth::Tone;

// One bubble of a water drop: a sine whose pitch rises quickly as it closes, then rings away.
struct Bubble {
  float start;
  float hz;
  float rise;
  float glide;
  float decay;
  float gain;
};

// A bright plucked note with a few harmonics that mellow as it rings.
Tone Pluck(float start, int note, float length, float gain) {
  return Tone{.start = start,
              .length = length,
              .from = Note(note),
              .to = Note(note),
              .gain = gain,
              .attack = 0.004f,
              .decay = 7.0f,
              .fade = 0.08f,
              .harmonics = {0.35f, 0.2f, 0.1f},
              .harmonicDecay = 10.0f};
}

// A soft bell stroke: a ringing fundamental, a little of its octave and a bright inharmonic
// partial that fades first.
Tone Bell(float start, int note, float length, float gain) {
  return Tone{.start = start,
              .length = length,
              .from = Note(note),
              .to = Note(note),
              .gain = gain,
              .attack = 0.003f,
              .decay = 3.2f,
              .fade = 0.15f,
              .harmonics = {0.2f},
              .harmonicDecay = 2.0f,
              .bell = 0.22f,
              .bellDecay = 6.0f};
}

// A mellow brass-like note: many harmonics falling off gently, with a soft start.
Tone Horn(float start, int note, float length, float gain, float decay) {
  return Tone{.start = start,
              .length = length,
              .from = Note(note),
              .to = Note(note),
              .gain = gain,
              .attack = 0.03f,
              .decay = decay,
              .fade = std::min(0.5f, 0.4f * length),
              .harmonics = {0.55f, 0.35f, 0.2f, 0.1f},
              .harmonicDecay = 1.5f};
}

}  // namespace

// A soft wooden knock whose pitch springs up a little, as an island lifts off the board: a damped
// body with a hollow inharmonic partial and a brief tap of noise.
std::shared_ptr<const AudioClip> MakePop(Random& random) {
  auto buffer = synth::Silence(0.16f);
  Add(buffer, Tone{.length = 0.16f,
                   .from = 380.0f,
                   .to = 620.0f,
                   .glide = 0.03f,
                   .gain = 0.6f,
                   .attack = 0.0015f,
                   .decay = 28.0f,
                   .fade = 0.03f,
                   .harmonics = {0.15f},
                   .harmonicDecay = 40.0f,
                   .bell = 0.3f,
                   .bellRatio = 2.57f,
                   .bellDecay = 45.0f});
  Add(buffer,
      Noise{.length = 0.015f,
            .gain = 0.3f,
            .attack = 0.0005f,
            .decay = 250.0f,
            .fade = 0.005f,
            .filter = Filter::BandPass,
            .cutoff = 2200.0f,
            .resonance = 1.2f},
      random);
  synth::Finish(buffer, 0.75f);
  return MakeClip("pop", std::move(buffer));
}

// A water drop: one or two bubbles over a short splash. Each variant differs in size, speed and
// shape, so repeated drops do not sound alike.
std::shared_ptr<const AudioClip> MakeWaterPlop(int variant, Random& random) {
  struct Plop {
    float length;
    std::array<Bubble, 2> bubbles;  // a bubble of gain 0 is left out
    float splash;
  };
  constexpr std::array<Plop, 4> kPlops{{
      {0.18f, {{{0.0f, 520.0f, 2.4f, 0.06f, 32.0f, 0.7f}, {}}}, 0.12f},
      {0.22f,
       {{{0.0f, 400.0f, 2.2f, 0.09f, 24.0f, 0.7f}, {0.085f, 950.0f, 1.8f, 0.04f, 45.0f, 0.3f}}},
       0.1f},
      {0.15f, {{{0.0f, 680.0f, 2.6f, 0.045f, 40.0f, 0.65f}, {}}}, 0.22f},
      {0.22f,
       {{{0.0f, 450.0f, 2.3f, 0.06f, 34.0f, 0.6f}, {0.075f, 600.0f, 2.1f, 0.05f, 34.0f, 0.45f}}},
       0.1f},
  }};
  const Plop& plop = kPlops[static_cast<size_t>(variant) % kPlops.size()];
  auto buffer = synth::Silence(plop.length);
  for (const Bubble& bubble : plop.bubbles) {
    if (bubble.gain == 0.0f) continue;
    Add(buffer, Tone{.start = bubble.start,
                     .length = plop.length - bubble.start,
                     .from = bubble.hz,
                     .to = bubble.hz * bubble.rise,
                     .glide = bubble.glide,
                     .gain = bubble.gain,
                     .attack = 0.002f,
                     .decay = bubble.decay,
                     .fade = 0.03f});
  }
  Add(buffer,
      Noise{.length = 0.05f,
            .gain = plop.splash,
            .attack = 0.001f,
            .decay = 60.0f,
            .fade = 0.01f,
            .filter = Filter::BandPass,
            .cutoff = 1600.0f,
            .resonance = 0.9f},
      random);
  synth::Finish(buffer, 0.75f);
  return MakeClip("water_plop_" + std::to_string(variant), std::move(buffer));
}

// A bright rising run up the pentatonic scale over a sweep: a workshop starts producing.
std::shared_ptr<const AudioClip> MakePowerUp() {
  auto buffer = synth::Silence(0.8f);
  Add(buffer, Tone{.length = 0.32f,
                   .from = Note(-9),
                   .to = Note(15),
                   .gain = 0.12f,
                   .attack = 0.02f,
                   .fade = 0.12f,
                   .harmonics = {0.3f, 0.1f}});
  constexpr std::array<int, 6> kRun{3, 5, 7, 10, 12, 15};  // C5 D5 E5 G5 A5 C6
  for (size_t k = 0; k < kRun.size(); ++k) {
    const bool last = k + 1 == kRun.size();
    Add(buffer, Pluck(0.05f * static_cast<float>(k), kRun[k], last ? 0.55f : 0.3f, 0.22f));
  }
  // A quiet sparkle of the chord on the top note.
  Add(buffer, Pluck(0.3f, 19, 0.5f, 0.07f));
  Add(buffer, Pluck(0.33f, 22, 0.47f, 0.06f));
  synth::Finish(buffer, 0.75f);
  return MakeClip("power_up", std::move(buffer));
}

// Two gentle chime strokes rising a fourth: the last piece fell into place.
std::shared_ptr<const AudioClip> MakeLastPlace() {
  auto buffer = synth::Silence(1.5f);
  Add(buffer, Bell(0.0f, 10, 1.3f, 0.35f));    // G5
  Add(buffer, Bell(0.18f, 15, 1.32f, 0.35f));  // C6
  synth::Finish(buffer, 0.7f);
  return MakeClip("last_place", std::move(buffer));
}

// A lit fuse: a high hiss full of tiny crackles and a few sharper spits, fading in and out as
// it burns toward the first rocket.
std::shared_ptr<const AudioClip> MakeFuse(Random& random) {
  constexpr float kLength = 0.9f;
  auto buffer = synth::Silence(kLength);
  Add(buffer,
      Noise{.length = kLength,
            .gain = 0.18f,
            .attack = 0.05f,
            .fade = 0.15f,
            .filter = Filter::BandPass,
            .cutoff = 5000.0f,
            .resonance = 0.6f},
      random);
  Add(buffer,
      Noise{.length = kLength,
            .gain = 0.9f,
            .attack = 0.03f,
            .fade = 0.15f,
            .filter = Filter::BandPass,
            .cutoff = 4500.0f,
            .resonance = 0.8f,
            .grains = 180.0f,
            .grainDecay = 900.0f},
      random);
  Add(buffer,
      Noise{.length = kLength,
            .gain = 0.6f,
            .attack = 0.03f,
            .fade = 0.15f,
            .filter = Filter::BandPass,
            .cutoff = 1800.0f,
            .grains = 14.0f,
            .grainDecay = 250.0f},
      random);
  synth::Finish(buffer, 0.6f);
  return MakeClip("fuse", std::move(buffer));
}

// A warm fanfare: a triplet pick-up climbing to a held C major chord over a low C, with a little
// sparkle on top.
std::shared_ptr<const AudioClip> MakeLevelWin() {
  auto buffer = synth::Silence(2.6f);
  constexpr std::array<int, 4> kPickUp{-2, 3, 7, 10};  // G4 C5 E5 G5
  for (size_t k = 0; k < kPickUp.size(); ++k) {
    const bool last = k + 1 == kPickUp.size();
    Add(buffer, Horn(0.14f * static_cast<float>(k), kPickUp[k], last ? 0.5f : 0.22f, 0.16f,
                     last ? 2.5f : 4.0f));
  }
  constexpr float kChord = 0.78f;
  for (int note : {3, 7, 10, 15}) {  // C5 E5 G5 C6, each doubled a few cents apart
    Tone horn = Horn(kChord, note, 1.8f, 0.075f, 1.0f);
    horn.chorus = 6.0f;
    Add(buffer, horn);
  }
  Add(buffer, Horn(kChord, -21, 1.8f, 0.1f, 0.9f));       // C3
  Add(buffer, Horn(kChord, -9, 1.8f, 0.1f, 0.9f));        // C4
  constexpr std::array<int, 4> kSparkle{15, 19, 22, 27};  // C6 E6 G6 C7
  for (size_t k = 0; k < kSparkle.size(); ++k)
    Add(buffer, Bell(kChord + 0.06f * static_cast<float>(k), kSparkle[k], 0.8f, 0.06f));
  synth::Finish(buffer, 0.8f);
  return MakeClip("level_win", std::move(buffer));
}

// Firework bangs, a family of three: a deep boom with a thin crackle after it, a bang that
// breaks into a shower of crackles, and a thump under a falling sizzle.
std::shared_ptr<const AudioClip> MakeFireworkBang(int variant, Random& random) {
  auto buffer = synth::Silence(1.8f);
  switch (variant % 3) {
    case 0:
      Add(buffer, Tone{.length = 0.9f,
                       .from = 220.0f,
                       .to = 85.0f,
                       .glide = 0.25f,
                       .gain = 0.7f,
                       .attack = 0.003f,
                       .decay = 5.0f,
                       .fade = 0.2f,
                       .harmonics = {0.5f, 0.3f, 0.15f},
                       .harmonicDecay = 4.0f});
      Add(buffer,
          Noise{.length = 0.5f,
                .gain = 0.8f,
                .attack = 0.002f,
                .decay = 9.0f,
                .fade = 0.1f,
                .filter = Filter::LowPass,
                .cutoff = 1200.0f,
                .cutoffTo = 300.0f},
          random);
      Add(buffer,
          Noise{.start = 0.25f,
                .length = 1.5f,
                .gain = 0.35f,
                .attack = 0.3f,
                .decay = 1.8f,
                .fade = 0.2f,
                .filter = Filter::BandPass,
                .cutoff = 3000.0f,
                .grains = 40.0f,
                .grainDecay = 700.0f},
          random);
      break;
    case 1:
      Add(buffer,
          Noise{.length = 0.25f,
                .gain = 0.7f,
                .attack = 0.002f,
                .decay = 16.0f,
                .fade = 0.05f,
                .filter = Filter::LowPass,
                .cutoff = 1500.0f,
                .cutoffTo = 400.0f},
          random);
      Add(buffer,
          Noise{.start = 0.08f,
                .length = 1.7f,
                .gain = 0.6f,
                .attack = 0.25f,
                .decay = 1.6f,
                .fade = 0.2f,
                .filter = Filter::BandPass,
                .cutoff = 2600.0f,
                .resonance = 0.9f,
                .grains = 110.0f,
                .grainDecay = 900.0f},
          random);
      Add(buffer,
          Noise{.start = 0.1f,
                .length = 1.2f,
                .gain = 0.5f,
                .decay = 1.5f,
                .fade = 0.2f,
                .filter = Filter::BandPass,
                .cutoff = 1200.0f,
                .grains = 12.0f,
                .grainDecay = 300.0f},
          random);
      break;
    default:
      Add(buffer, Tone{.length = 0.5f,
                       .from = 120.0f,
                       .to = 60.0f,
                       .glide = 0.2f,
                       .gain = 0.5f,
                       .attack = 0.003f,
                       .decay = 8.0f,
                       .fade = 0.1f,
                       .harmonics = {0.3f}});
      Add(buffer,
          Noise{.length = 0.3f,
                .gain = 0.6f,
                .attack = 0.002f,
                .decay = 12.0f,
                .fade = 0.05f,
                .filter = Filter::LowPass,
                .cutoff = 1000.0f},
          random);
      Add(buffer,
          Noise{.start = 0.1f,
                .length = 1.7f,
                .gain = 0.3f,
                .attack = 0.15f,
                .decay = 1.5f,
                .fade = 0.2f,
                .filter = Filter::BandPass,
                .cutoff = 6000.0f,
                .cutoffTo = 2500.0f,
                .grains = 300.0f,
                .grainDecay = 1500.0f},
          random);
      break;
  }
  synth::Finish(buffer, 0.7f);
  return MakeClip("firework_" + std::to_string(variant), std::move(buffer));
}

}  // namespace tl
