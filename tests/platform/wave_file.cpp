/*
 * Decodes a 16-bit wave file into floats and measures the result. ReadWaveFile loads the whole
 * file, checks the RIFF and WAVE marks, then walks the chunks until the data chunk ends the
 * search. The format chunk has to come before the data chunk, because the samples can't be
 * interpreted without it. Peak and LoudSpan work on the interleaved samples and keep no state.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tl {
namespace {

uint32_t Le32(const unsigned char* bytes) {
  // The top byte is widened to unsigned before its shift; as a plain int, a value of 0x80 or more
  // would be shifted into the sign bit.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t Le16(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<WaveSound> ReadWaveFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;

  WaveSound sound;
  int bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    // The loop condition keeps this subtraction from wrapping, and the clamp keeps later reads
    // inside the buffer.
    size_t size = std::min<size_t>(Le32(chunk + 4), bytes.size() - at - 8);
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      uint16_t format = Le16(body);
      if (format != kPcm && format != kExtensible) return std::nullopt;
      sound.channels = Le16(body + 2);
      sound.sampleRate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || bits != 16 || sound.channels <= 0) return std::nullopt;
      // An odd last byte is left out, so each read has both its bytes.
      for (size_t i = 0; i + 1 < size; i += 2)
        sound.samples.push_back(static_cast<int16_t>(Le16(body + i)) / 32768.0f);
      return sound;
    }
    // Chunks start on even offsets: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

float Peak(const WaveSound& sound) {
  float peak = 0.0f;
  for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

float LoudSpan(const WaveSound& sound, float threshold) {
  if (sound.channels <= 0 || sound.sampleRate <= 0) return 0.0f;
  size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
  std::optional<size_t> first;
  size_t last = 0;
  for (size_t frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < sound.channels; ++channel) {
      if (std::abs(sound.samples[frame * sound.channels + channel]) > threshold) {
        if (!first) first = frame;
        last = frame;
      }
    }
  }
  if (!first) return 0.0f;
  // The difference of frame indices is measured, so a single loud frame gives 0.
  return static_cast<float>(last - *first) / static_cast<float>(sound.sampleRate);
}

}  // namespace tl
