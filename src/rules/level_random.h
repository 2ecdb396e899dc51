#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tl::rules {

// The generator's random numbers: a 64-bit mixing sequence in integer arithmetic only, so the
// same seed gives the same draws on every platform and compiler.
class LevelRandom {
 public:
  explicit LevelRandom(uint64_t seed) : state_(seed) {}

  // The next 64 random bits.
  uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number from 0 to `count` - 1, each equally likely; 0 when `count` is not positive.
  int32_t Below(int32_t count) {
    if (count <= 1) return 0;
    const uint64_t span = static_cast<uint64_t>(count);
    // Draws past the last whole multiple of `span` are thrown back, so no value is favoured.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int32_t>(draw % span);
  }

  // A whole number from `low` to `high`, both included.
  int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }

  // True `percent` times in a hundred.
  bool Chance(int32_t percent) { return Below(100) < percent; }

  // One element of a non-empty list.
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int32_t>(items.size())))];
  }

  // Puts `items` in a random order.
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int32_t>(i)))]);
  }

 private:
  uint64_t state_;
};

}  // namespace tl::rules
