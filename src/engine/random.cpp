#include "engine/random.h"

#include <algorithm>

namespace tl {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream the generator uses; only the seed varies between games.
constexpr uint64_t kStream = 0x14057b7ef767814fULL;
constexpr uint32_t kMantissaMax = (1u << 24) - 1;
}  // namespace

void Random::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (kStream << 1) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  uint32_t shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

float Random::Range(float low, float high) {
  // 24 random bits spread over [0, 1] so that both 0 and 1 are possible draws.
  uint32_t bits = NextU32() >> 8;
  if (bits == 0) return low;
  if (bits == kMantissaMax) return high;
  float unit = static_cast<float>(bits) / static_cast<float>(kMantissaMax);
  float value = low + (high - low) * unit;
  return std::clamp(value, std::min(low, high), std::max(low, high));
}

int Random::Range(int low, int high) {
  if (high <= low) return low;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);
  // Reject the few raw values that would make some results more likely than others.
  uint32_t threshold = (0u - span) % span;
  uint32_t bits = NextU32();
  while (bits < threshold) bits = NextU32();
  return static_cast<int>(static_cast<int64_t>(low) + bits % span);
}

}  // namespace tl
