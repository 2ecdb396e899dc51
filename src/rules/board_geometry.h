#pragma once

#include <cstdint>
#include <vector>

#include "rules/board_snapshot.h"

namespace tl::rules {

// Number of cells on the board the levels are played on; a level names one code per cell.
inline constexpr int32_t kBoardCellCount = 73;

// The board's cells in board order (positions 0 to 72) with their world centres and axial
// coordinates, exactly as the game screen lays them out, without building a scene.
const std::vector<SnapshotTile>& BoardTiles();

// The board cells beside each cell, by board position, in side order.
const std::vector<std::vector<int32_t>>& BoardNeighbours();

// The board position of the cell at axial (q, r), or -1 for a cell off the board.
int32_t BoardPositionAt(int32_t q, int32_t r);

// How many steps from cell to cell lead from board position `a` to board position `b`.
int32_t CellsApart(int32_t a, int32_t b);

// The board position of the cell mirrored left to right across the board's middle column.
int32_t MirroredAcross(int32_t position);

// The board position of the cell turned half a turn about the board's centre.
int32_t TurnedHalfway(int32_t position);

}  // namespace tl::rules
