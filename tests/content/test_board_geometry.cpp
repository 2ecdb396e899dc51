#include "rules/board_geometry.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "engine/scene.h"
#include "rules/level.h"
#include "session/level_table.h"
#include "session/solver_level.h"

namespace tl {
namespace {

// The board the game screen builds, cell by cell.
std::vector<CellRecord> SceneCells() {
  // Both statics are set up once, the scene first because the cells are read from it. Later calls
  // return a copy of the same records.
  static Scene scene;
  static const std::vector<CellRecord> cells =
      DescribeCells(*BuildStoredBoard(scene).Get<HexGrid>());
  return cells;
}

TEST(BoardGeometry, TheBoardWithoutASceneIsTheGameScreensBoard) {
  const std::vector<CellRecord> cells = SceneCells();
  const std::vector<rules::SnapshotTile>& tiles = rules::BoardTiles();
  // Fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(tiles.size(), cells.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].qC, cells[i].qC) << i;
    EXPECT_EQ(tiles[i].rC, cells[i].rC) << i;
    // Exactly the same single-precision numbers, so the rules link the same neighbours.
    EXPECT_EQ(tiles[i].position.x, cells[i].position.x) << i;
    EXPECT_EQ(tiles[i].position.z, cells[i].position.z) << i;
  }
}

TEST(BoardGeometry, NeighboursMirrorsAndTurnsStayOnTheBoard) {
  const auto& around = rules::BoardNeighbours();
  // The centre has six neighbours; the first cell of the first line three.
  EXPECT_EQ(around[36].size(), 6u);
  EXPECT_EQ(around[0].size(), 3u);
  for (int32_t p = 0; p < rules::kBoardCellCount; ++p) {
    EXPECT_EQ(rules::CellsApart(p, p), 0);
    for (int32_t next : around[static_cast<size_t>(p)]) {
      const auto& back = around[static_cast<size_t>(next)];
      EXPECT_NE(std::find(back.begin(), back.end(), p), back.end()) << p << " " << next;
      EXPECT_EQ(rules::CellsApart(p, next), 1) << p << " " << next;
      // A step to a neighbour brings every cell at most one step nearer.
      for (int32_t far = 0; far < rules::kBoardCellCount; ++far)
        EXPECT_LE(std::abs(rules::CellsApart(p, far) - rules::CellsApart(next, far)), 1);
    }
    ASSERT_GE(rules::MirroredAcross(p), 0) << p;
    EXPECT_EQ(rules::MirroredAcross(rules::MirroredAcross(p)), p);
    EXPECT_EQ(rules::TurnedHalfway(rules::TurnedHalfway(p)), p);
    EXPECT_EQ(around[static_cast<size_t>(rules::MirroredAcross(p))].size(),
              around[static_cast<size_t>(p)].size());
  }
  EXPECT_EQ(rules::TurnedHalfway(36), 36);
  // The first line's ends lie nine steps apart along it.
  EXPECT_EQ(rules::CellsApart(0, 9), 9);
  EXPECT_EQ(rules::BoardPositionAt(9, 9), -1);
}

TEST(BoardGeometry, AStoredLevelAsAValueIsTheSolversLevelOnTheScreenBoard) {
  std::vector<rules::SnapshotTile> screen;
  // Feeds the screen's cells to the solver conversion as tiles, with the height left out.
  for (const CellRecord& cell : SceneCells())
    screen.push_back({{cell.position.x, cell.position.z}, cell.qC, cell.rC});
  const std::vector<LevelData> table = LevelTable();
  for (int n = 0; n < kLevelCount; ++n) {
    // Level n takes two routes: from its stored value, and from the level table with the screen's
    // tiles. Cells are compared one by one so a mismatch names the level and the cell.
    const rules::SolverLevel fromValue = rules::SolverLevelOf(StoredLevel(n));
    const rules::SolverLevel fromScreen = SolverLevelOf(table[static_cast<size_t>(n)], screen);
    ASSERT_EQ(fromValue.cells.size(), fromScreen.cells.size());
    for (size_t i = 0; i < fromValue.cells.size(); ++i) {
      EXPECT_EQ(fromValue.cells[i].type, fromScreen.cells[i].type) << n << " " << i;
      EXPECT_EQ(fromValue.cells[i].locked, fromScreen.cells[i].locked) << n << " " << i;
    }
    EXPECT_EQ(fromValue.stock, fromScreen.stock) << n;
    EXPECT_EQ(fromValue.requirements, fromScreen.requirements) << n;
    EXPECT_EQ(fromValue.designedStock, fromScreen.designedStock) << n;
    EXPECT_EQ(rules::TotalsOf(fromValue), rules::TotalsOf(fromScreen)) << n;
  }
}

}  // namespace
}  // namespace tl
