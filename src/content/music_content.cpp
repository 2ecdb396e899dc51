#include "content/music_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/clip_synthesis.h"

namespace tl {
namespace {

using synth::Add;
using synth::Note;
using synth::Tone;

// 80 beats a minute, four beats a bar, eight bars: C, Am, F, G twice over.
constexpr float kBeat = 0.75f;
constexpr int kBeatsPerBar = 4;
constexpr float kBar = kBeat * kBeatsPerBar;
constexpr int kBars = 8;

// A chord in semitones from the A at 440 Hz: its bass note and three pad notes.
struct Chord {
  int bass;
  std::array<int, 3> pad;
};
constexpr std::array<Chord, 4> kChords{{
    {-21, {-14, -9, -5}},   // C: C3 under G3 C4 E4
    {-24, {-12, -9, -5}},   // Am: A2 under A3 C4 E4
    {-28, {-12, -9, -4}},   // F: F2 under A3 C4 F4
    {-26, {-14, -10, -7}},  // G: G2 under G3 B3 D4
}};

// The melody, all on the C major pentatonic scale (C D E G A): where each note starts, in beats
// from the top of the loop, its pitch, and how many beats it holds.
struct MelodyNote {
  float beat;
  int note;
  float beats;
};
constexpr int kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10, kA5 = 12, kG4 = -2, kA4 = 0;
constexpr std::array<MelodyNote, 29> kMelody{{
    // C: a falling phrase
    {0.0f, kE5, 1.5f},
    {1.5f, kD5, 0.5f},
    {2.0f, kC5, 1.0f},
    {3.0f, kG4, 1.0f},
    // Am
    {4.0f, kA4, 1.0f},
    {5.0f, kC5, 1.0f},
    {6.0f, kE5, 1.5f},
    {7.5f, kD5, 0.5f},
    // F
    {8.0f, kC5, 1.5f},
    {9.5f, kA4, 0.5f},
    {10.0f, kC5, 1.0f},
    {11.0f, kD5, 1.0f},
    // G: held, then a pick-up into the second half
    {12.0f, kD5, 2.0f},
    {15.0f, kG4, 0.5f},
    {15.5f, kA4, 0.5f},
    // C: the phrase climbs
    {16.0f, kC5, 1.0f},
    {17.0f, kE5, 1.0f},
    {18.0f, kG5, 1.5f},
    {19.5f, kE5, 0.5f},
    // Am
    {20.0f, kA5, 1.5f},
    {21.5f, kG5, 0.5f},
    {22.0f, kE5, 2.0f},
    // F
    {24.0f, kD5, 1.0f},
    {25.0f, kC5, 1.0f},
    {26.0f, kA4, 1.0f},
    {27.0f, kC5, 1.0f},
    // G: rests on D, which leads back to the E at the top
    {28.0f, kD5, 2.5f},
    {30.5f, kE5, 0.5f},
    {31.0f, kD5, 1.0f},
}};

// A soft mallet note: mostly fundamental, a hint of the second harmonic and a quickly fading
// partial two octaves up, as on a marimba.
Tone Mallet(float start, int note, float ring, float gain) {
  return Tone{.start = start,
              .length = ring,
              .from = Note(note),
              .to = Note(note),
              .gain = gain,
              .attack = 0.008f,
              .decay = 2.2f,
              .fade = 0.3f,
              .harmonics = {0.12f, 0.04f},
              .harmonicDecay = 6.0f,
              .bell = 0.1f,
              .bellRatio = 4.0f,
              .bellDecay = 14.0f};
}

// One pad note: a slow swell with a little warmth in the low harmonics, two voices a few cents
// apart for a slow shimmer, cross-fading into the next chord.
Tone Pad(float start, int note, float gain) {
  constexpr float kCents = 10.0f;
  const float hz = Note(note) * std::pow(2.0f, -0.5f * kCents / 1200.0f);
  return Tone{.start = start,
              .length = kBar + 1.0f,
              .from = hz,
              .to = hz,
              .gain = gain,
              .attack = 0.9f,
              .fade = 1.0f,
              .harmonics = {0.25f, 0.08f},
              .chorus = kCents};
}

}  // namespace

std::shared_ptr<const AudioClip> MakeMusic() {
  // The pads and bass repeat every four bars, so they are made once and laid down twice.
  auto chords = synth::Silence(kBar * static_cast<float>(kChords.size()));
  for (size_t b = 0; b < kChords.size(); ++b) {
    const float at = kBar * static_cast<float>(b);
    for (int note : kChords[b].pad) {
      Add(chords, Pad(at, note, 0.05f), true);
    }
    Add(chords,
        Tone{.start = at,
             .length = kBar,
             .from = Note(kChords[b].bass),
             .to = Note(kChords[b].bass),
             .gain = 0.1f,
             .attack = 0.03f,
             .decay = 0.7f,
             .fade = 0.4f,
             .harmonics = {0.3f}},
        true);
  }

  auto buffer = synth::Silence(kBar * kBars);
  for (size_t n = 0; n < buffer.size(); ++n) buffer[n] = chords[n % chords.size()];
  // The melody, with soft echoes three eighths apart.
  auto melody = synth::Silence(kBar * kBars);
  for (const MelodyNote& m : kMelody) {
    const float ring = std::max(1.2f, m.beats * kBeat + 0.6f);
    Add(melody, Mallet(m.beat * kBeat, m.note, ring, 0.16f), true);
  }
  synth::AddEcho(melody, 1.5f * kBeat * 0.5f, 0.3f, 2, true);
  for (size_t n = 0; n < buffer.size(); ++n) buffer[n] += melody[n];
  synth::Finish(buffer, 0.6f, true);
  return synth::MakeClip("music", std::move(buffer));
}

std::shared_ptr<const AudioClip> MakeNature() {
  // Bird calls over a twelve-second loop: when a call starts, its pitch, how many chirps it has,
  // their spacing, and whether they fall or rise.
  struct Call {
    float start;
    float hz;
    int chirps;
    float spacing;
    float bend;
  };
  constexpr std::array<Call, 6> kCalls{{
      {0.6f, 3400.0f, 2, 0.12f, 0.75f},
      {2.9f, 2900.0f, 3, 0.09f, 1.3f},
      {5.2f, 4100.0f, 6, 0.045f, 0.8f},
      {7.4f, 3100.0f, 2, 0.16f, 0.7f},
      {9.1f, 3600.0f, 1, 0.0f, 1.4f},
      {10.4f, 2700.0f, 4, 0.1f, 0.85f},
  }};
  auto buffer = synth::Silence(12.0f);
  for (const Call& call : kCalls)
    for (int k = 0; k < call.chirps; ++k) {
      const float hz = call.hz * (1.0f - 0.03f * static_cast<float>(k % 2));
      Add(buffer,
          Tone{.start = call.start + call.spacing * static_cast<float>(k),
               .length = 0.07f,
               .from = hz,
               .to = hz * call.bend,
               .gain = 0.3f,
               .attack = 0.01f,
               .decay = 15.0f,
               .fade = 0.02f},
          true);
    }
  synth::Finish(buffer, 0.4f, true);
  return synth::MakeClip("nature", std::move(buffer));
}

std::shared_ptr<const AudioClip> MakeWater(Random& random) {
  // Twelve seconds of waves every four seconds, made one second long and folded into a loop.
  constexpr float kLength = 12.0f;
  constexpr float kOverlap = 1.0f;
  auto buffer = synth::Silence(kLength + kOverlap);
  Add(buffer,
      synth::Noise{.length = kLength + kOverlap,
                   .gain = 0.6f,
                   .attack = 0.0f,
                   .filter = synth::Filter::LowPass,
                   .cutoff = 420.0f,
                   .resonance = 0.6f,
                   .swell = 0.25f},
      random);
  // The foam: a thin hiss riding on the same waves.
  Add(buffer,
      synth::Noise{.length = kLength + kOverlap,
                   .gain = 0.12f,
                   .attack = 0.0f,
                   .filter = synth::Filter::BandPass,
                   .cutoff = 1800.0f,
                   .resonance = 0.8f,
                   .swell = 0.25f},
      random);
  synth::FoldLoop(buffer, kOverlap);
  synth::Finish(buffer, 0.4f, true);
  return synth::MakeClip("water", std::move(buffer));
}

}  // namespace tl
