/*
 * Converts between cube and offset coordinates by sliding each column or row by half its own
 * number. That number passes through unchanged, so the reverse conversion recomputes the same half
 * and subtracts it exactly, even where the sum wrapped.
 */
#include "board/offset_index.h"

namespace tl {
namespace {

// v / 2 rounded up: v + (v AND 1) is even, so the division is exact.
int32_t HalfUp(int32_t v) {
  return WrapAdd(v, v & 1) / 2;
}

// v / 2 rounded down: an arithmetic shift.
int32_t HalfDown(int32_t v) {
  // Division would truncate toward zero: -3 >> 1 is -2, but -3 / 2 is -1, the result HalfUp gives.
  return v >> 1;
}

}  // namespace

OffsetIndex CubeToEvenFlat(const CubeIndex& cube) {
  return OffsetIndex(WrapAdd(cube.z, HalfUp(cube.x)), cube.x);
}

OffsetIndex CubeToOddFlat(const CubeIndex& cube) {
  return OffsetIndex(WrapAdd(cube.z, HalfDown(cube.x)), cube.x);
}

OffsetIndex CubeToEvenPointy(const CubeIndex& cube) {
  return OffsetIndex(cube.z, WrapAdd(cube.x, HalfUp(cube.z)));
}

OffsetIndex CubeToOddPointy(const CubeIndex& cube) {
  return OffsetIndex(cube.z, WrapAdd(cube.x, HalfDown(cube.z)));
}

CubeIndex EvenFlatToCube(const OffsetIndex& offset) {
  return CubeIndex(offset.col, WrapSub(offset.row, HalfUp(offset.col)));
}

CubeIndex OddFlatToCube(const OffsetIndex& offset) {
  return CubeIndex(offset.col, WrapSub(offset.row, HalfDown(offset.col)));
}

CubeIndex EvenPointyToCube(const OffsetIndex& offset) {
  return CubeIndex(WrapSub(offset.col, HalfUp(offset.row)), offset.row);
}

CubeIndex OddPointyToCube(const OffsetIndex& offset) {
  // Row -3, column 0: HalfDown gives -2, so x is 2 and z is -3; CubeToOddPointy adds -2 back and
  // returns to column 0.
  return CubeIndex(WrapSub(offset.col, HalfDown(offset.row)), offset.row);
}

}  // namespace tl
