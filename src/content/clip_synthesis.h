#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/random.h"

namespace tl::synth {

// The sample rate of every procedural clip: plenty for soft game sounds, cheap to make.
inline constexpr int kSampleRate = 22050;

// A mono buffer of `seconds` of silence.
std::vector<float> Silence(float seconds);

// A note: a sine with a few harmonics and an optional inharmonic partial. Its pitch glides
// exponentially from `from` to `to` Hz over `glide` seconds (0: over the whole length) and then
// holds; its loudness rises linearly over `attack`, falls exponentially by `decay` per second and
// fades out linearly over the last `fade` seconds.
struct Tone {
  float start = 0.0f;
  float length = 0.2f;
  float from = 440.0f;
  float to = 440.0f;
  float glide = 0.0f;
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;
  float fade = 0.01f;
  // Weights of harmonics 2 to 5 against the fundamental's 1; they fall faster than the
  // fundamental by `harmonicDecay` per second per harmonic step, so a note mellows as it rings.
  std::array<float, 4> harmonics{};
  float harmonicDecay = 0.0f;
  // A partial at `bellRatio` times the pitch (wood and bells ring this way), falling faster than
  // the note by `bellDecay` per second.
  float bell = 0.0f;
  float bellRatio = 2.76f;
  float bellDecay = 0.0f;
  // A second voice this many cents above, as loud as the first (0: none): the slow beating of
  // the two warms a held note.
  float chorus = 0.0f;
};

// How noise is coloured: not at all, or by a resonant low- or band-pass filter.
enum class Filter { None, LowPass, BandPass };

// Noise with the envelope of a tone. The filter's cutoff glides exponentially from `cutoff` to
// `cutoffTo` Hz over the length (0: stays); `resonance` is its Q. With `grains` above 0 the noise
// comes as that many short crackles a second instead of a steady hiss, each fading by `grainDecay`
// per second, with random loudness.
struct Noise {
  float start = 0.0f;
  float length = 0.2f;
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;
  float fade = 0.01f;
  Filter filter = Filter::None;
  float cutoff = 1000.0f;
  float cutoffTo = 0.0f;
  float resonance = 0.7f;
  float grains = 0.0f;
  float grainDecay = 600.0f;
  // Slow swell: the loudness rises and falls `swell` times a second (0: steady).
  float swell = 0.0f;
};

// Mixes the sound into `buffer`. With `wrap` the part past the end continues at the start, so a
// looping clip has no seam.
void Add(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
void Add(std::vector<float>& buffer, const Noise& noise, Random& random, bool wrap = false);

// Adds `repeats` echoes of the buffer, each `delay` seconds after the one before and `gain` times
// as loud. With `wrap` the echoes run on from the end into the start.
void AddEcho(std::vector<float>& buffer, float delay, float gain, int repeats, bool wrap = false);

// Makes a loop of `buffer` by folding its last `overlap` seconds onto its start with an
// equal-power cross-fade: the buffer shrinks by the overlap and its end runs on into its start.
// For sounds that cannot be wrapped sample-exactly, such as filtered noise.
void FoldLoop(std::vector<float>& buffer, float overlap);

// Readies a buffer for playback: removes its average (with a bump that spans the whole clip, so
// a one-shot keeps its silent ends; a loop loses a constant, so its seam stays intact) and scales
// it so that its loudest sample is `peak` (a silent buffer stays silent).
void Finish(std::vector<float>& buffer, float peak, bool loops = false);

// The frequency of a note `semitones` above the A at 440 Hz.
float Note(int semitones);

// The buffer as a shared mono clip.
std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples);

}  // namespace tl::synth
