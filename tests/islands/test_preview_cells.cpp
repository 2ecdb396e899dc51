#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "board/hex_tile.h"
#include "island_board.h"

namespace tl {
namespace {

using rules::IslandType;
using Axial = std::pair<int32_t, int32_t>;

// The free cells beside the cells `at`, on the radius-3 board.
std::set<Axial> FreeBeside(testing::IslandBoard& board, std::initializer_list<Axial> at) {
  constexpr Axial kSteps[] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  std::set<Axial> cells;
  for (const Axial& a : at)
    for (const Axial& s : kSteps) {
      const Axial n{a.first + s.first, a.second + s.second};
      const int32_t q = n.first, r = n.second;
      if (std::max({std::abs(q), std::abs(r), std::abs(q + r)}) > 3) continue;
      if (!board.Cell(q, r).island) cells.insert(n);
    }
  return cells;
}

std::set<Axial> FilledCells(testing::IslandBoard& board) {
  std::set<Axial> cells;
  for (const Ref<HexTile>& tile : board.grid.hexTiles)
    if (board.Filled(tile->qC, tile->rC)) cells.insert({tile->qC, tile->rC});
  return cells;
}

// A mountain feeding a river that grows a forest, an unfed forest, and a held island that stood
// beside the mountain.
struct PreviewBoard {
  testing::IslandBoard board;
  Island& mountain = board.Place(IslandType::Mountain, -2, 0);
  Island& river = board.Place(IslandType::River, -1, 0);
  Island& fed = board.Place(IslandType::Forest, 0, 0);
  Island& unfed = board.Place(IslandType::Forest, 3, -3);

  void Hold(IslandType type) {
    Island& held = board.Place(type, -3, 1);
    board.Lift(held);
    held.ShowNeighbours();
  }
};

TEST(PreviewCells, AHeldForestFillsTheCellsBesideTheFedRiverAndTheFedForest) {
  PreviewBoard p;
  p.Hold(IslandType::Forest);
  EXPECT_EQ(FilledCells(p.board), FreeBeside(p.board, {{-1, 0}, {0, 0}}));
}

TEST(PreviewCells, AHeldRiverFillsTheCellsBesideTheMountainAndTheFedRiver) {
  PreviewBoard p;
  p.Hold(IslandType::River);
  EXPECT_EQ(FilledCells(p.board), FreeBeside(p.board, {{-2, 0}, {-1, 0}}));
}

TEST(PreviewCells, AHeldLodgeFillsNothingAndCountsTheFedForestsByCell) {
  PreviewBoard p;
  p.board.Place(IslandType::Forest, 1, -1);
  p.Hold(IslandType::Lodge);
  EXPECT_TRUE(FilledCells(p.board).empty());
  // (1, 0) touches both fed forests, (0, 1) only the first, (3, -2) only the unfed one.
  EXPECT_EQ(p.board.Cell(1, 0).production, 2);
  EXPECT_EQ(p.board.Cell(0, 1).production, 1);
  EXPECT_EQ(p.board.Cell(3, -2).production, 0);
}

TEST(PreviewCells, AHeldMountainFillsAndCountsNothing) {
  PreviewBoard p;
  p.Hold(IslandType::Mountain);
  EXPECT_TRUE(FilledCells(p.board).empty());
  for (const Ref<HexTile>& tile : p.board.grid.hexTiles) EXPECT_EQ(tile->production, 0);
}

}  // namespace
}  // namespace tl
