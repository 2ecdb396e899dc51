#pragma once

#include <cstdint>

namespace tl {

// The game's one seedable random generator. Same seed, same draws, on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  // Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  // A real number uniform in [low, high], both ends included.
  float Range(float low, float high);
  // An integer uniform in [low, high), the upper end excluded; `low` when the range is empty.
  int Range(int low, int high);
  // The next raw 32 bits.
  uint32_t NextU32();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace tl
