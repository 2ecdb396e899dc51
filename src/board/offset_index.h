#pragma once

#include <cstdint>

#include "board/cube_index.h"

namespace tl {

// Offset coordinates of a hex cell: a row and a column of a rectangular layout.
struct OffsetIndex {
  int32_t row = 0;
  int32_t col = 0;

  OffsetIndex() = default;
  // Stores the row and the column.
  OffsetIndex(int32_t row, int32_t col) : row(row), col(col) {}

  bool operator==(const OffsetIndex& other) const = default;
};

// Flat layouts keep whole columns (col = x); "even" shifts every second column by half a cell
// rounded up, "odd" by half a cell rounded down. Pointy layouts do the same with rows (row = z).
// Each pair inverts itself on cube indices whose components add up to 0.

// Cube to flat-topped offset, even columns shifted.
OffsetIndex CubeToEvenFlat(const CubeIndex& cube);
// Cube to flat-topped offset, odd columns shifted.
OffsetIndex CubeToOddFlat(const CubeIndex& cube);
// Cube to pointy-topped offset, even rows shifted.
OffsetIndex CubeToEvenPointy(const CubeIndex& cube);
// Cube to pointy-topped offset, odd rows shifted.
OffsetIndex CubeToOddPointy(const CubeIndex& cube);
// Flat-topped offset, even columns shifted, to cube (y = -x - z).
CubeIndex EvenFlatToCube(const OffsetIndex& offset);
// Flat-topped offset, odd columns shifted, to cube (y = -x - z).
CubeIndex OddFlatToCube(const OffsetIndex& offset);
// Pointy-topped offset, even rows shifted, to cube (y = -x - z).
CubeIndex EvenPointyToCube(const OffsetIndex& offset);
// Pointy-topped offset, odd rows shifted, to cube (y = -x - z).
CubeIndex OddPointyToCube(const OffsetIndex& offset);

}  // namespace tl
