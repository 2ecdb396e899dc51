/*
 * Pins down the arithmetic that board code relies on when it uses a CubeIndex as a cell address:
 * text form, construction, equality, hash and addition. The hash leaves z out while equality
 * includes it, so two unequal indices may share a hash and still be separate map keys. Sums and
 * hashes are expected to wrap at 32 bits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <unordered_map>

#include "board/cube_index.h"

namespace tl {
namespace {

TEST(CubeIndexTest, TextFormIsBracketedDecimals) {
  struct Case {
    CubeIndex index;
    const char* text;
  };
  const Case cases[] = {
      {CubeIndex(0, 0, 0), "[0,0,0]"},
      {CubeIndex(-12, 5, 7), "[-12,5,7]"},
      {CubeIndex(1, -1, 0), "[1,-1,0]"},
      {CubeIndex(INT32_MIN, INT32_MAX, 0), "[-2147483648,2147483647,0]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.index.ToString(), c.text);
}

TEST(CubeIndexTest, TwoValueConstructorDerivesY) {
  // The arguments are x and z, and y follows from x + y + z = 0: -2 - (-5) = 3.
  const CubeIndex index(2, -5);
  EXPECT_EQ(index.x, 2);
  EXPECT_EQ(index.y, 3);
  EXPECT_EQ(index.z, -5);
}

TEST(CubeIndexTest, ThreeValueConstructorDoesNotEnforceTheSum) {
  const CubeIndex index(1, 2, 3);
  EXPECT_EQ(index.ToString(), "[1,2,3]");
}

TEST(CubeIndexTest, EqualsComparesAllThreeAndRejectsNoValue) {
  EXPECT_TRUE(CubeIndex(1, 2, 3).Equals(CubeIndex(1, 2, 3)));
  // One component differs in each of these three lines, so leaving any one out of the comparison
  // would fail here.
  EXPECT_FALSE(CubeIndex(1, 2, 3).Equals(CubeIndex(1, 2, -3)));
  EXPECT_FALSE(CubeIndex(1, 2, 3).Equals(CubeIndex(2, 2, 3)));
  EXPECT_FALSE(CubeIndex(1, 2, 3).Equals(CubeIndex(1, 3, 3)));
  EXPECT_FALSE(CubeIndex().Equals(std::nullopt));
}

TEST(CubeIndexTest, HashIgnoresZ) {
  EXPECT_EQ(CubeIndex(1, 2, 3).GetHashCode(), CubeIndex(1, 2, -3).GetHashCode());
  // Swapping x and y must change the hash, as x is also shifted into the mix.
  EXPECT_NE(CubeIndex(1, 2, 3).GetHashCode(), CubeIndex(2, 1, 3).GetHashCode());
}

TEST(CubeIndexTest, HashFollowsTheMixingFormula) {
  // x XOR (y + 663608960 + (x << 6) + (x >> 2)), worked out by hand.
  struct Case {
    CubeIndex index;
    int32_t hash;
  };
  const Case cases[] = {
      {CubeIndex(0, 0, 0), 663608960},
      {CubeIndex(1, 2, 3), 1 ^ (2 + 663608960 + 64 + 0)},
      // Negative x: the right shift keeps the sign (-8 >> 2 == -2), the left shift wraps.
      {CubeIndex(-8, 0, 0), -8 ^ (663608960 - 512 - 2)},
      // The sum wraps past the 32-bit limit: 2147483647 + 663608960 == -1483874689 (mod 2^32).
      {CubeIndex(0, INT32_MAX, 0), -1483874689},
  };
  for (const Case& c : cases) EXPECT_EQ(c.index.GetHashCode(), c.hash) << c.index.ToString();
}

TEST(CubeIndexTest, AdditionIsComponentWise) {
  EXPECT_EQ(CubeIndex(1, -1, 0) + CubeIndex(0, 1, -1), CubeIndex(1, 0, -1));
  EXPECT_EQ(CubeIndex(-3, 7, 9) + CubeIndex(3, -7, -9), CubeIndex(0, 0, 0));
  // One past the largest value wraps round to the smallest.
  EXPECT_EQ(CubeIndex(INT32_MAX, 0, 0) + CubeIndex(1, 0, 0), CubeIndex(INT32_MIN, 0, 0));
}

TEST(CubeIndexTest, KeysAnUnorderedMap) {
  std::unordered_map<CubeIndex, int> cells;
  cells[CubeIndex(1, 2, 3)] = 1;
  cells[CubeIndex(1, 2, -3)] = 2;
  // Equal to the first key, so this overwrites 1 with 3 and the size stays at two.
  cells[CubeIndex(1, 2, 3)] = 3;
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells.at(CubeIndex(1, 2, 3)), 3);
  EXPECT_EQ(cells.at(CubeIndex(1, 2, -3)), 2);
}

}  // namespace
}  // namespace tl
