#include "content/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl::synth {
namespace {

// Fade at the end of every sound, so none of them ends with a click.
constexpr float kEndFade = 0.01f;

size_t Samples(float seconds) {
  return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate));
}

// A sound's loudness sample by sample: a linear attack, an exponential decay kept as a running
// product and a short fade before its end. Plain arithmetic: clips are made at every start.
class Envelope {
 public:
  Envelope(float length, float attack, float decay)
      : length_(length),
        attack_(attack),
        fallStep_(std::exp(-decay / static_cast<float>(kSampleRate))) {}

  // The loudness at `t` seconds; called for consecutive samples.
  float Next(float t) {
    float level = fall_;
    fall_ *= fallStep_;
    if (t < attack_) level *= t / attack_;
    float left = length_ - t;
    if (left < kEndFade) level *= left > 0.0f ? left / kEndFade : 0.0f;
    return level;
  }

 private:
  float length_;
  float attack_;
  float fallStep_;
  float fall_ = 1.0f;
};

// A sine oscillator as a turning unit vector: one small rotation per sample instead of a sine.
// `Tune` sets its step in turns per sample and corrects the rounding drift of its length.
class Oscillator {
 public:
  void Tune(float turnsPerSample) {
    const float angle = 2.0f * std::numbers::pi_v<float> * turnsPerSample;
    cosStep_ = std::cos(angle);
    sinStep_ = std::sin(angle);
    const float length = std::sqrt(cos_ * cos_ + sin_ * sin_);
    cos_ /= length;
    sin_ /= length;
  }
  // Moves on one sample; `sine` and `cosine` then give the new phase.
  void Step() {
    const float c = cos_ * cosStep_ - sin_ * sinStep_;
    sin_ = sin_ * cosStep_ + cos_ * sinStep_;
    cos_ = c;
  }
  float sine() const { return sin_; }
  float cosine() const { return cos_; }

 private:
  float cos_ = 1.0f;
  float sin_ = 0.0f;
  float cosStep_ = 1.0f;
  float sinStep_ = 0.0f;
};

// Samples between retunings of a gliding tone: the glide is smooth enough at this grain.
constexpr size_t kTuneEvery = 64;

// Where sample `index` of a sound starting at `first` goes in a buffer of `size`, wrapping when
// `wrap`; `size` itself when it falls past the end and is dropped.
size_t Place(size_t first, size_t index, size_t size, bool wrap) {
  size_t at = first + index;
  if (at < size) return at;
  return wrap && size > 0 ? at % size : size;
}

}  // namespace

std::vector<float> Silence(float seconds) {
  return std::vector<float>(Samples(seconds), 0.0f);
}

void Add(std::vector<float>& buffer, const Tone& tone, bool wrap) {
  const size_t first = Samples(tone.start);
  const size_t count = Samples(tone.length);
  if (count == 0) return;
  // The pitch glides by a fixed factor per sample.
  const float ratio = tone.from > 0.0f ? tone.to / tone.from : 1.0f;
  const float glide = std::pow(ratio, 1.0f / static_cast<float>(count));
  const float retune = std::pow(glide, static_cast<float>(kTuneEvery));
  float step = tone.from / static_cast<float>(kSampleRate);
  Oscillator base;
  Oscillator bell;
  Envelope envelope(tone.length, tone.attack, tone.decay);
  for (size_t n = 0; n < count; ++n) {
    if (n % kTuneEvery == 0) {
      base.Tune(step);
      if (tone.bell != 0.0f) bell.Tune(2.76f * step);
      step *= retune;
    }
    base.Step();
    float wave = base.sine() + tone.overtone * 2.0f * base.sine() * base.cosine();
    if (tone.bell != 0.0f) {
      bell.Step();
      wave += tone.bell * bell.sine();
    }
    const float t = static_cast<float>(n) / static_cast<float>(kSampleRate);
    const size_t at = Place(first, n, buffer.size(), wrap);
    if (at == buffer.size()) break;
    buffer[at] += tone.gain * envelope.Next(t) * wave;
  }
}

void Add(std::vector<float>& buffer, const Noise& noise, Random& random, bool wrap) {
  const size_t first = Samples(noise.start);
  const size_t count = Samples(noise.length);
  float filtered = 0.0f;
  Envelope envelope(noise.length, noise.attack, noise.decay);
  for (size_t n = 0; n < count; ++n) {
    float t = static_cast<float>(n) / static_cast<float>(kSampleRate);
    float raw = random.Range(-1.0f, 1.0f);
    if (noise.crackle > 0.0f && random.Range(0.0f, 1.0f) < noise.crackle) raw = 0.0f;
    filtered = noise.smoothing * filtered + (1.0f - noise.smoothing) * raw;
    float level = noise.gain * envelope.Next(t);
    if (noise.swell > 0.0f) {
      float wave = std::sin(std::numbers::pi_v<float> * noise.swell * t);
      level *= 0.35f + 0.65f * wave * wave;
    }
    const size_t at = Place(first, n, buffer.size(), wrap);
    if (at == buffer.size()) break;
    buffer[at] += level * filtered;
  }
}

void Normalise(std::vector<float>& buffer, float peak) {
  float loudest = 0.0f;
  for (float sample : buffer) loudest = std::max(loudest, std::abs(sample));
  if (loudest <= 0.0f) return;
  for (float& sample : buffer) sample *= peak / loudest;
}

float Note(int semitones) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSampleRate;
  clip->channels = 1;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace tl::synth
