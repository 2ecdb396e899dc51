/*
 * Checks the conversions between cube indices and the four row and column layouts: even or odd,
 * flat or pointy. A table of hand-written cases fixes the actual numbers in both directions, and
 * two sweeps then show that the pairs undo one another over a range of positive and negative
 * indices. HexTile's static versions are held to the same results.
 */
#include <gtest/gtest.h>

#include "board/hex_tile.h"
#include "board/offset_index.h"

namespace tl {
namespace {

// In the flat layouts col = x and row = z + (x ± (x & 1)) / 2; in the pointy ones row = z and col
// = x + (z ± (z & 1)) / 2, with plus for even and minus for odd. Cube (-3, 0, 3) thus has even
// flat row 3 + (-3 + 1) / 2 = 2 and odd flat row 3 + (-3 - 1) / 2 = 1.
struct ConversionCase {
  CubeIndex cube;
  OffsetIndex evenFlat;
  OffsetIndex oddFlat;
  OffsetIndex evenPointy;
  OffsetIndex oddPointy;
};

// Offsets written as (row, col).
const ConversionCase kCases[] = {
    {CubeIndex(0, 0, 0), {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {CubeIndex(-1, 1, 0), {0, -1}, {-1, -1}, {0, -1}, {0, -1}},
    {CubeIndex(3, -1, -2), {0, 3}, {-1, 3}, {-2, 2}, {-2, 2}},
    {CubeIndex(-3, 0, 3), {2, -3}, {1, -3}, {3, -1}, {3, -2}},
    {CubeIndex(2, -5, 3), {4, 2}, {4, 2}, {3, 4}, {3, 3}},
    {CubeIndex(0, 3, -3), {-3, 0}, {-3, 0}, {-3, -1}, {-3, -2}},
};

TEST(OffsetIndexTest, ConstructorTakesRowThenColumn) {
  const OffsetIndex offset(4, -7);
  EXPECT_EQ(offset.row, 4);
  EXPECT_EQ(offset.col, -7);
}

TEST(OffsetIndexTest, CubeToOffsetTable) {
  for (const ConversionCase& c : kCases) {
    SCOPED_TRACE(c.cube.ToString());
    EXPECT_EQ(CubeToEvenFlat(c.cube), c.evenFlat);
    EXPECT_EQ(CubeToOddFlat(c.cube), c.oddFlat);
    EXPECT_EQ(CubeToEvenPointy(c.cube), c.evenPointy);
    EXPECT_EQ(CubeToOddPointy(c.cube), c.oddPointy);
  }
}

TEST(OffsetIndexTest, OffsetToCubeTable) {
  for (const ConversionCase& c : kCases) {
    SCOPED_TRACE(c.cube.ToString());
    EXPECT_EQ(EvenFlatToCube(c.evenFlat), c.cube);
    EXPECT_EQ(OddFlatToCube(c.oddFlat), c.cube);
    EXPECT_EQ(EvenPointyToCube(c.evenPointy), c.cube);
    EXPECT_EQ(OddPointyToCube(c.oddPointy), c.cube);
  }
}

TEST(OffsetIndexTest, ConversionsToCubeSetYFromXAndZ) {
  // Row 5 is z = 5, and x = -2 - (5 - 1) / 2 = -4, which leaves y = -1 to bring the sum to zero.
  const CubeIndex cube = OddPointyToCube(OffsetIndex(5, -2));
  EXPECT_EQ(cube.x + cube.y + cube.z, 0);
  const CubeIndex flat = EvenFlatToCube(OffsetIndex(-9, 7));
  EXPECT_EQ(flat.x + flat.y + flat.z, 0);
}

TEST(OffsetIndexTest, EveryPairRoundTripsOnBoardIndices) {
  // Negative odd values matter here, because halving them is where truncation and rounding down
  // differ.
  for (int32_t x = -20; x <= 20; ++x) {
    for (int32_t z = -20; z <= 20; ++z) {
      const CubeIndex cube(x, z);
      SCOPED_TRACE(cube.ToString());
      EXPECT_EQ(EvenFlatToCube(CubeToEvenFlat(cube)), cube);
      EXPECT_EQ(OddFlatToCube(CubeToOddFlat(cube)), cube);
      EXPECT_EQ(EvenPointyToCube(CubeToEvenPointy(cube)), cube);
      EXPECT_EQ(OddPointyToCube(CubeToOddPointy(cube)), cube);
    }
  }
}

TEST(OffsetIndexTest, OffsetsRoundTripBackToThemselves) {
  // The opposite direction to the sweep above: it shows that each offset in this square is reached
  // by some cube, so the layouts have no gaps there.
  for (int32_t row = -15; row <= 15; ++row) {
    for (int32_t col = -15; col <= 15; ++col) {
      const OffsetIndex offset(row, col);
      EXPECT_EQ(CubeToEvenFlat(EvenFlatToCube(offset)), offset);
      EXPECT_EQ(CubeToOddFlat(OddFlatToCube(offset)), offset);
      EXPECT_EQ(CubeToEvenPointy(EvenPointyToCube(offset)), offset);
      EXPECT_EQ(CubeToOddPointy(OddPointyToCube(offset)), offset);
    }
  }
}

TEST(OffsetIndexTest, TileOffersTheSameConversions) {
  // The odd x separates the flat layouts, (0, -1) against (-1, -1), while z = 0 gives (0, -1) in
  // both pointy ones.
  const CubeIndex cube(-1, 1, 0);
  EXPECT_EQ(HexTile::CubeToEvenFlat(cube), OffsetIndex(0, -1));
  EXPECT_EQ(HexTile::CubeToOddFlat(cube), OffsetIndex(-1, -1));
  EXPECT_EQ(HexTile::CubeToEvenPointy(cube), CubeToEvenPointy(cube));
  EXPECT_EQ(HexTile::CubeToOddPointy(cube), CubeToOddPointy(cube));
  EXPECT_EQ(HexTile::EvenFlatToCube(OffsetIndex(0, -1)), cube);
  EXPECT_EQ(HexTile::OddFlatToCube(OffsetIndex(-1, -1)), cube);
  EXPECT_EQ(HexTile::EvenPointyToCube(OffsetIndex(0, -1)), cube);
  EXPECT_EQ(HexTile::OddPointyToCube(OffsetIndex(0, -1)), cube);
}

}  // namespace
}  // namespace tl
