#pragma once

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

// A note: a sine whose pitch glides exponentially from `from` to `to` Hz over its length, with a
// linear attack, an exponential decay (`decay` per second) and a short fade at its end.
struct Tone {
  float start = 0.0f;
  float length = 0.2f;
  float from = 440.0f;
  float to = 440.0f;
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;
  // Weights of the second harmonic and of a bell-like partial at 2.76 times the pitch.
  float overtone = 0.0f;
  float bell = 0.0f;
};

// Noise shaped like a tone; `smoothing` in [0, 1) darkens it (one-pole low-pass), `crackle` in
// [0, 1] is the share of samples left silent, so near 1 the noise breaks into sparse pops.
struct Noise {
  float start = 0.0f;
  float length = 0.2f;
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;
  float smoothing = 0.0f;
  float crackle = 0.0f;
  // Slow swell: the gain rises and falls `swell` times a second (0: steady).
  float swell = 0.0f;
};

// Mixes the sound into `buffer`. With `wrap` the part past the end continues at the start, so a
// looping clip has no seam.
void Add(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
void Add(std::vector<float>& buffer, const Noise& noise, Random& random, bool wrap = false);

// Scales the buffer so that its loudest sample is `peak` (a silent buffer stays silent).
void Normalise(std::vector<float>& buffer, float peak);

// The frequency of a note `semitones` above the A at 440 Hz.
float Note(int semitones);

// The buffer as a shared mono clip.
std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples);

}  // namespace tl::synth
