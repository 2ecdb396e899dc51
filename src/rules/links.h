#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"

namespace tl::rules {

// A six-slot array by side: an island or tile index, or `kEmptySlot`.
using SideSlots = std::array<int32_t, 6>;

// The value of a slot that holds nothing.
inline constexpr int32_t kEmptySlot = -1;

// Six empty slots.
inline constexpr SideSlots kEmptySides = {kEmptySlot, kEmptySlot, kEmptySlot,
                                          kEmptySlot, kEmptySlot, kEmptySlot};

// An axial coordinate step (dq, dr).
struct AxialOffset {
  int32_t dq;
  int32_t dr;
};

// Offset of the adjacent cell on side k.
inline constexpr std::array<AxialOffset, 6> kSideOffsets = {
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

// Offset of the cell two steps straight out on side k.
inline constexpr std::array<AxialOffset, 6> kStraightOffsets = {
    {{0, 2}, {2, 0}, {2, -2}, {0, -2}, {-2, 0}, {-2, 2}}};

// Offset of the second-ring cell between sides k and k + 1.
inline constexpr std::array<AxialOffset, 6> kBetweenOffsets = {
    {{1, 1}, {2, -1}, {1, -2}, {-1, -1}, {-2, 1}, {-1, 2}}};

// What one island is linked to: islands (by island index) and board tiles (by tile index).
struct IslandLinks {
  SideSlots neighbourIslands = kEmptySides;
  SideSlots neighbourIslands2 = kEmptySides;
  SideSlots neighbourIslands2_2 = kEmptySides;
  SideSlots neighbourHexes = kEmptySides;
};

// Straight-line distance between two plane positions, in single precision.
float PlaneDistance(PlanePosition a, PlanePosition b);

// Links every island of the snapshot to its neighbours, one entry per island in list order.
// Gives the same slots as testing every pair of islands and every tile in list order.
std::vector<IslandLinks> LinkNeighbours(const BoardSnapshot& board);

}  // namespace tl::rules
