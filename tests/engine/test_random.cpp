/*
 * Checks the random generator for repeatable draws, an even spread, and the exact ends of its
 * integer and real ranges. Seeds are fixed, so the tolerances see the same draws on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/random.h"

namespace tl {
namespace {

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
  Random a(42), b(42), c(43);
  std::vector<uint32_t> drawsA, drawsB, drawsC;
  for (int i = 0; i < 64; ++i) {
    drawsA.push_back(a.NextU32());
    drawsB.push_back(b.NextU32());
    drawsC.push_back(c.NextU32());
  }
  EXPECT_EQ(drawsA, drawsB);
  EXPECT_NE(drawsA, drawsC);

  // By now a has made 64 draws, so matching a fresh generator shows that Seed discards the old
  // state.
  a.Seed(7);
  Random fresh(7);
  EXPECT_EQ(a.Range(0.0f, 1.0f), fresh.Range(0.0f, 1.0f));
  EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
}

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
  struct Case {
    int low, high;
  };
  const Case cases[] = {{0, 3}, {-2, 2}, {10, 11}, {-7, -4}};
  Random random(5);
  for (const auto& c : cases) {
    std::vector<int> counts(c.high - c.low, 0);
    for (int i = 0; i < 3000; ++i) {
      int value = random.Range(c.low, c.high);
      ASSERT_GE(value, c.low);
      ASSERT_LT(value, c.high);
      // The asserts above keep this index inside counts: with low -2, a value of -2 lands in slot
      // 0.
      ++counts[value - c.low];
    }
    // Each value turns up near its share of the draws.
    for (int count : counts)
      EXPECT_NEAR(count, 3000.0 / counts.size(), 3000.0 / counts.size() * 0.2);
  }
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
  // The span from INT_MIN to INT_MAX does not fit in an int, so a width computed in int would
  // overflow.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, RealRangeIncludesBothEnds) {
  Random random(11);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float value = random.Range(-1.5f, 2.5f);
    ASSERT_GE(value, -1.5f);
    ASSERT_LE(value, 2.5f);
    sum += value;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.05);
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);

  // Both ends are real draws: find raw draws that map to them, replay them through Range.
  const float low = 0.1f, high = 0.7f;
  std::array<bool, 2> seen{false, false};
  Random probe(274), replay(274);  // a seed that reaches both ends early
  // Each end is one of 2^24 values, so the search may take sixteen times that many draws. Both
  // generators use one draw per pass, which keeps them in step.
  for (uint64_t i = 0; i < (1ull << 28) && !(seen[0] && seen[1]); ++i) {
    uint32_t bits = probe.NextU32() >> 8;
    bool atLow = bits == 0, atHigh = bits == (1u << 24) - 1;
    if (!atLow && !atHigh) {
      replay.NextU32();
      continue;
    }
    float value = replay.Range(low, high);
    EXPECT_EQ(value, atLow ? low : high);
    seen[atLow ? 0 : 1] = true;
  }
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

}  // namespace
}  // namespace tl
