#include "content/clip_synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tl::synth {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);
// Partials and filters stay below this share of the sample rate, clear of aliasing.
constexpr float kHighest = 0.45f;

size_t Samples(float seconds) {
  return static_cast<size_t>(std::max(0.0f, seconds) * kRate);
}

// A sound's loudness sample by sample: a linear attack, an exponential decay kept as a running
// product and a linear fade over its last samples. Plain arithmetic, no exp per sample.
class Envelope {
 public:
  Envelope(size_t count, float attack, float decay, float fade)
      : attack_(Samples(attack)),
        fadeFrom_(count - std::min(count, Samples(fade))),
        count_(count),
        perAttack_(attack_ > 0 ? 1.0f / static_cast<float>(attack_) : 0.0f),
        perFade_(count > fadeFrom_ ? 1.0f / static_cast<float>(count - fadeFrom_) : 0.0f),
        fallStep_(std::exp(-decay / kRate)) {}

  // The loudness of sample `n`; called for consecutive samples from 0.
  float Next(size_t n) {
    float level = fall_;
    fall_ *= fallStep_;
    if (n < attack_) level *= static_cast<float>(n) * perAttack_;
    if (n >= fadeFrom_) level *= static_cast<float>(count_ - n) * perFade_;
    return level;
  }

 private:
  size_t attack_;
  size_t fadeFrom_;
  size_t count_;
  float perAttack_;
  float perFade_;
  float fallStep_;
  float fall_ = 1.0f;
};

// A sine oscillator as a turning unit vector: one small rotation per sample instead of a sine.
// `Tune` sets its step in turns per sample and corrects the rounding drift of its length.
class Oscillator {
 public:
  void Tune(float turnsPerSample) {
    const float angle = 2.0f * kPi * turnsPerSample;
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
  // The rotation of one sample.
  float stepCosine() const { return cosStep_; }
  float stepSine() const { return sinStep_; }
  // Sets the phase; `Tune` corrects its length.
  void SetPhase(float c, float s) {
    cos_ = c;
    sin_ = s;
  }

 private:
  float cos_ = 1.0f;
  float sin_ = 0.0f;
  float cosStep_ = 1.0f;
  float sinStep_ = 0.0f;
};

// A resonant state-variable filter (trapezoidal form: stable up to the highest cutoffs).
class StateVariableFilter {
 public:
  void Tune(float cutoff, float resonance) {
    const float g = std::tan(kPi * std::clamp(cutoff, 10.0f, kHighest * kRate) / kRate);
    const float damping = 1.0f / std::max(resonance, 0.1f);
    a1_ = 1.0f / (1.0f + g * (g + damping));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Process(float in, Filter kind) {
    const float v3 = in - ic2_;
    const float band = a1_ * ic1_ + a2_ * v3;
    const float low = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * band - ic1_;
    ic2_ = 2.0f * low - ic2_;
    switch (kind) {
      case Filter::LowPass:
        return low;
      case Filter::BandPass:
        return band;
      case Filter::None:
        break;
    }
    return in;
  }

 private:
  float a1_ = 1.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// Samples between retunings of a gliding tone or filter: the glide is smooth enough at this grain.
constexpr size_t kTuneEvery = 64;

// Walks the buffer positions of a sound's samples: from `first` on, wrapping to the start when
// `wrap`, ending at the buffer's end otherwise.
class Cursor {
 public:
  Cursor(size_t first, size_t count, size_t size, bool wrap)
      : at_(wrap && size > 0 ? first % size : first),
        size_(size),
        count_(Landing(first, count, wrap)) {}
  // How many samples of the sound land in the buffer.
  size_t count() const { return count_; }
  // The position of the next sample.
  size_t at() const { return at_; }
  size_t Next() {
    const size_t at = at_;
    if (++at_ == size_) at_ = 0;
    return at;
  }
  // Moves on by `count` samples, no further than the buffer's end.
  void Skip(size_t count) {
    at_ += count;
    if (at_ == size_) at_ = 0;
  }

 private:
  size_t Landing(size_t first, size_t count, bool wrap) const {
    if (size_ == 0) return 0;
    if (wrap) return count;
    return first < size_ ? std::min(count, size_ - first) : 0;
  }

  size_t at_;
  size_t size_;
  size_t count_;
};

// A small fast noise source (xorshift), seeded from the game's generator so every clip is the
// same on every start.
class NoiseSource {
 public:
  explicit NoiseSource(Random& random) : state_(random.NextU32() | 1u) {}
  uint32_t Bits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A sample uniform in [-1, 1).
  float Sample() { return static_cast<float>(static_cast<int32_t>(Bits())) * 0x1p-31f; }
  // A value uniform in [0, 1).
  float Unit() { return static_cast<float>(Bits() >> 8) * 0x1p-24f; }

 private:
  uint32_t state_;
};

// A chunk of samples worked on together: plain loops over it run side by side.
using Chunk = std::array<float, kTuneEvery>;
// 0, 1, 2 ... as floats: a sample's place in its chunk.
constexpr Chunk kIndices = [] {
  Chunk indices{};
  for (size_t k = 0; k < indices.size(); ++k) indices[k] = static_cast<float>(k);
  return indices;
}();
// Samples apart at which the phases of a chunk are filled in from one another.
constexpr size_t kLanes = 8;

// The sine and cosine of a chunk's samples at `turnsPerSample`, continuing `oscillator` from its
// phase; the oscillator ends on the chunk's last sample. With no pitch (0) the chunk is silent.
void ChunkPhases(Oscillator& oscillator, float turnsPerSample, Chunk& sine, Chunk& cosine) {
  if (turnsPerSample <= 0.0f) {
    sine.fill(0.0f);
    cosine.fill(0.0f);
    return;
  }
  oscillator.Tune(turnsPerSample);
  Oscillator walker = oscillator;
  for (size_t k = 0; k < kLanes; ++k) {
    walker.Step();
    sine[k] = walker.sine();
    cosine[k] = walker.cosine();
  }
  // The rotation by `kLanes` samples: the one-sample rotation doubled.
  float turnCos = oscillator.stepCosine();
  float turnSin = oscillator.stepSine();
  for (size_t samples = 1; samples < kLanes; samples *= 2) {
    const float doubled = turnCos * turnCos - turnSin * turnSin;
    turnSin = 2.0f * turnCos * turnSin;
    turnCos = doubled;
  }
  for (size_t k = kLanes; k < kTuneEvery; ++k) {
    sine[k] = sine[k - kLanes] * turnCos + cosine[k - kLanes] * turnSin;
    cosine[k] = cosine[k - kLanes] * turnCos - sine[k - kLanes] * turnSin;
  }
  oscillator.SetPhase(cosine[kTuneEvery - 1], sine[kTuneEvery - 1]);
}

// The powers 0 to kTuneEvery - 1 of `factor`: how something that falls by `factor` per sample
// falls over a chunk.
Chunk Powers(float factor) {
  Chunk powers{};
  float power = 1.0f;
  for (float& p : powers) {
    p = power;
    power *= factor;
  }
  return powers;
}

// Adds one voice's wave to `wave`: the sine and its harmonics 2 to 5 (sin(k x) from sin(x) and
// cos(x) by the Chebyshev recurrence), harmonic k + 2 weighted by `weights[k]` times the
// sample's `level` to the power k + 1.
void AddVoice(Chunk& wave, const Chunk& sine, const Chunk& cosine,
              const std::array<float, 4>& weights, const Chunk& level) {
  for (size_t k = 0; k < kTuneEvery; ++k) {
    const float s1 = sine[k];
    const float twiceCos = 2.0f * cosine[k];
    const float s2 = twiceCos * s1;
    const float s3 = twiceCos * s2 - s1;
    const float s4 = twiceCos * s3 - s2;
    const float s5 = twiceCos * s4 - s3;
    const float h2 = level[k];
    const float h3 = h2 * h2;
    const float h4 = h3 * h2;
    const float h5 = h4 * h2;
    wave[k] += s1 + weights[0] * h2 * s2 + weights[1] * h3 * s3 + weights[2] * h4 * s4 +
               weights[3] * h5 * s5;
  }
}

}  // namespace

std::vector<float> Silence(float seconds) {
  return std::vector<float>(Samples(seconds), 0.0f);
}

void Add(std::vector<float>& buffer, const Tone& tone, bool wrap) {
  Cursor cursor(Samples(tone.start), Samples(tone.length), buffer.size(), wrap);
  const size_t count = cursor.count();
  if (count == 0 || tone.from <= 0.0f) return;
  const size_t whole = Samples(tone.length);
  const size_t glideCount = tone.glide > 0.0f ? std::min(whole, Samples(tone.glide)) : whole;
  // The pitch glides by a fixed factor per sample until the glide is over; it is retuned once a
  // chunk.
  const float glide = std::pow(tone.to / tone.from, 1.0f / static_cast<float>(glideCount));
  const float retune = std::pow(glide, static_cast<float>(kTuneEvery));
  const bool hasTwin = tone.chorus != 0.0f;
  const float twinRatio = std::pow(2.0f, tone.chorus / 1200.0f);
  const bool hasBell = tone.bell != 0.0f;
  const size_t attack = Samples(tone.attack);
  const float perAttack = attack > 0 ? 1.0f / static_cast<float>(attack) : 1.0f;
  const float perFade = 1.0f / static_cast<float>(std::max<size_t>(1, Samples(tone.fade)));
  // The loudness, the harmonics and the bell partial each fall by a fixed factor per sample.
  const float fallStep = std::exp(-tone.decay / kRate);
  const float harmonicStep = std::exp(-tone.harmonicDecay / kRate);
  const float bellStep = std::exp(-tone.bellDecay / kRate);
  const Chunk fallPowers = Powers(fallStep);
  const Chunk harmonicPowers = Powers(harmonicStep);
  const Chunk bellPowers = Powers(bellStep);
  float fall = tone.gain;
  float harmonicLevel = 1.0f;
  float bellLevel = tone.bell;

  float step = tone.from / kRate;
  Oscillator base;
  Oscillator twin;
  Oscillator bell;
  Chunk sine, cosine, twinSine, twinCosine, bellSine, bellCosine, level, wave;
  for (size_t begin = 0; begin < count; begin += kTuneEvery) {
    // Harmonic k + 2 must stay below the limit, or it would fold back as a false tone.
    const size_t highest = static_cast<size_t>(kHighest / (hasTwin ? twinRatio * step : step));
    std::array<float, 4> weights{};
    for (size_t k = 0; k + 2 <= highest && k < weights.size(); ++k) weights[k] = tone.harmonics[k];
    ChunkPhases(base, step, sine, cosine);
    ChunkPhases(twin, hasTwin ? std::min(twinRatio * step, kHighest) : 0.0f, twinSine, twinCosine);
    ChunkPhases(bell, hasBell ? std::min(tone.bellRatio * step, kHighest) : 0.0f, bellSine,
                bellCosine);
    for (size_t k = 0; k < kTuneEvery; ++k) level[k] = harmonicLevel * harmonicPowers[k];
    // Without a twin or a bell their phases are silent: no branch, so the loops stay simple.
    wave.fill(0.0f);
    AddVoice(wave, sine, cosine, weights, level);
    AddVoice(wave, twinSine, twinCosine, weights, level);
    const float first = static_cast<float>(begin);
    for (size_t k = 0; k < kTuneEvery; ++k) {
      const float n = first + kIndices[k];
      const float rise = n * perAttack;
      const float left = (static_cast<float>(whole) - n) * perFade;
      const float ramp = (rise < 1.0f ? rise : 1.0f) * (left < 1.0f ? left : 1.0f);
      const float partial = bellLevel * bellPowers[k] * bellSine[k];
      wave[k] = fall * fallPowers[k] * ramp * (wave[k] + partial);
    }
    fall *= fallPowers[kTuneEvery - 1] * fallStep;
    harmonicLevel *= harmonicPowers[kTuneEvery - 1] * harmonicStep;
    bellLevel *= bellPowers[kTuneEvery - 1] * bellStep;

    const size_t size = std::min(kTuneEvery, count - begin);
    for (size_t k = 0; k < size;) {
      const size_t at = cursor.at();
      const size_t run = std::min(size - k, buffer.size() - at);
      for (size_t i = 0; i < run; ++i) buffer[at + i] += wave[k + i];
      cursor.Skip(run);
      k += run;
    }
    if (begin < glideCount) step *= retune;
  }
}

void Add(std::vector<float>& buffer, const Noise& noise, Random& random, bool wrap) {
  Cursor cursor(Samples(noise.start), Samples(noise.length), buffer.size(), wrap);
  const size_t count = cursor.count();
  if (count == 0) return;
  const size_t whole = Samples(noise.length);
  const float target = noise.cutoffTo > 0.0f ? noise.cutoffTo : noise.cutoff;
  const float sweep = std::pow(std::pow(target / noise.cutoff, 1.0f / static_cast<float>(whole)),
                               static_cast<float>(kTuneEvery));
  const float grainChance = noise.grains / kRate;
  const float grainStep = std::exp(-noise.grainDecay / kRate);
  float cutoff = noise.cutoff;
  float grain = 0.0f;
  NoiseSource source(random);
  StateVariableFilter filter;
  // The swell's loudness is sin^2 of half its phase: (1 - cos) / 2 of a turning oscillator.
  Oscillator swell;
  Envelope envelope(whole, noise.attack, noise.decay, noise.fade);
  for (size_t n = 0; n < count; ++n) {
    if (n % kTuneEvery == 0) {
      if (noise.filter != Filter::None) filter.Tune(cutoff, noise.resonance);
      if (noise.swell > 0.0f) swell.Tune(noise.swell / kRate);
      cutoff *= sweep;
    }
    float raw = source.Sample();
    if (grainChance > 0.0f) {
      if (source.Unit() < grainChance) grain = 0.25f + 0.75f * source.Unit();
      raw *= grain;
      grain *= grainStep;
    }
    float level = noise.gain * envelope.Next(n);
    if (noise.swell > 0.0f) {
      swell.Step();
      level *= 0.35f + 0.65f * 0.5f * (1.0f - swell.cosine());
    }
    buffer[cursor.Next()] += level * filter.Process(raw, noise.filter);
  }
}

void AddEcho(std::vector<float>& buffer, float delay, float gain, int repeats, bool wrap) {
  const size_t size = buffer.size();
  const size_t shift = Samples(delay);
  if (size == 0 || shift == 0) return;
  const std::vector<float> dry = buffer;
  float level = 1.0f;
  for (int k = 1; k <= repeats; ++k) {
    level *= gain;
    const size_t offset = shift * static_cast<size_t>(k);
    if (!wrap && offset >= size) break;
    for (size_t n = 0; n < size; ++n) {
      const size_t at = n + (offset % size);
      if (at < size)
        buffer[at] += level * dry[n];
      else if (wrap)
        buffer[at - size] += level * dry[n];
    }
  }
}

void FoldLoop(std::vector<float>& buffer, float overlap) {
  const size_t fold = std::min(Samples(overlap), buffer.size() / 2);
  const size_t length = buffer.size() - fold;
  for (size_t n = 0; n < fold; ++n) {
    const float phase = 0.5f * kPi * (static_cast<float>(n) + 0.5f) / static_cast<float>(fold);
    buffer[n] = buffer[n] * std::sin(phase) + buffer[length + n] * std::cos(phase);
  }
  buffer.resize(length);
}

void Finish(std::vector<float>& buffer, float peak, bool loops) {
  if (buffer.empty()) return;
  double sum = 0.0;
  for (float sample : buffer) sum += sample;
  const float mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
  if (loops) {
    for (float& sample : buffer) sample -= mean;
  } else {
    // A raised-cosine bump over the whole clip that sums to its total offset; zero at both ends.
    const float size = static_cast<float>(buffer.size());
    const float scale = 2.0f * mean * size / (size + 1.0f);
    Oscillator arc;
    arc.Tune(0.5f / (size + 1.0f));
    for (float& sample : buffer) {
      arc.Step();
      sample -= scale * arc.sine() * arc.sine();
    }
  }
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
