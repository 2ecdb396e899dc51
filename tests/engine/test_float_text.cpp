/*
 * Compares ShortestFloatText with std::to_chars, whose plain overload gives the shortest text that
 * reads back as the same float. Fixed examples pin the format, then a broad sweep of values
 * compares both functions character by character.
 */
#include "engine/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tl {
namespace {

// The desktop library's own shortest text, the form every float the game writes must keep.
std::string LibraryText(float value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  EXPECT_EQ(error, std::errc());
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(text, end);
}

TEST(FloatTextTest, KnownValues) {
  struct Case {
    float value;
    const char* text;
  };
  // The shorter of plain and exponent notation wins, and a tie goes to plain: 0.001 and 1e-03 both
  // take five characters, but 1e-04 beats 0.0001. Plain notation writes large whole numbers
  // exactly, hence 123456792, the float nearest to 123456790.
  for (const Case& c : std::vector<Case>{{5.0f, "5"},
                                         {2.5f, "2.5"},
                                         {-0.8660254f, "-0.8660254"},
                                         {0.1f, "0.1"},
                                         {1e20f, "1e+20"},
                                         {123456790.0f, "123456792"},
                                         {1e-5f, "1e-05"},
                                         {0.001f, "0.001"},
                                         {0.0001f, "1e-04"},
                                         {-0.0f, "-0"},
                                         {std::numeric_limits<float>::infinity(), "inf"},
                                         {-std::numeric_limits<float>::infinity(), "-inf"}})
    EXPECT_EQ(ShortestFloatText(c.value), c.text) << c.text;
}

// Every kind of float, from subnormals to the largest, read as the library writes it.
TEST(FloatTextTest, MatchesTheLibraryAcrossTheRange) {
  std::vector<float> values;
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(9);
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach both signs and all exponents, where random numbers from a range would
    // favour large values. Infinities and NaNs are skipped.
    float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  // The spacing of floats changes at powers of two, so the neighbours on both sides are tested as
  // well. The exponents run from the smallest subnormal to the largest finite power.
  for (int e = -149; e <= 127; ++e) {
    float power = std::ldexp(1.0f, e);
    values.insert(values.end(), {power, std::nextafter(power, 0.0f),
                                 std::nextafter(power, std::numeric_limits<float>::infinity())});
  }
  for (int i = -1000; i <= 1000; ++i) values.push_back(static_cast<float>(i) / 8.0f);
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<float>::denorm_min());
  int mismatches = 0;
  for (float value : values) {
    if (ShortestFloatText(value) == LibraryText(value)) continue;
    // Only the first ten mismatches are printed, but all of them are counted.
    if (++mismatches <= 10)
      ADD_FAILURE() << LibraryText(value) << " written as " << ShortestFloatText(value);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace tl
