#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tl {

// The samples of a 16-bit PCM wave file, interleaved, scaled to -1..1.
struct WaveSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;
};

// Reads a 16-bit PCM wave file (plain or extensible format); empty when the file is missing or
// not such a file. A data chunk longer than the file is cut at the end of the file.
std::optional<WaveSound> ReadWaveFile(const std::string& path);

// The largest absolute sample value.
float Peak(const WaveSound& sound);

// Seconds from the first to the last frame in which some channel is louder than `threshold`;
// 0 for a silent sound.
float LoudSpan(const WaveSound& sound, float threshold);

}  // namespace tl
