#include "board_fixture.h"

#include <algorithm>
#include <array>

#include "rules/level.h"

namespace tl::rules::test {

// Columns lie 1.5 apart, and each step in q also shifts the cell by half a row: (2, -1) lands at x
// = 3, z = 0.
PlanePosition CellCentre(int32_t q, int32_t r) {
  const float radius = 1.0f;
  const auto fq = static_cast<float>(q);
  const auto fr = static_cast<float>(r);
  return {(radius * 3.0f) * 0.5f * fq, (fq * 0.5f + fr) * (radius * 1.7320508f)};
}

SnapshotTile TileAt(int32_t q, int32_t r) {
  return {CellCentre(q, r), q, r};
}

std::vector<SnapshotTile> HexagonTiles(int32_t radius) {
  std::vector<SnapshotTile> tiles;
  for (int32_t q = -radius; q <= radius; ++q) {
    // The bounds on r keep q + r within the radius as well. With radius 4, column -4 runs from 0
    // to 4, and the whole hexagon has 61 cells.
    for (int32_t r = std::max(-radius, -q - radius); r <= std::min(radius, radius - q); ++r) {
      tiles.push_back(TileAt(q, r));
    }
  }
  return tiles;
}

std::vector<SnapshotTile> StoredBoardTiles() {
  struct Column {
    int32_t q;
    int32_t firstR;
    int32_t lastR;
  };
  // The columns hold 10, 11, 10, 11, 10, 11 and 10 cells, 73 in all. Changing a range shifts the
  // index of each later cell.
  constexpr std::array<Column, 7> kColumns = {
      {{-3, -3, 6}, {-2, -4, 6}, {-1, -4, 5}, {0, -5, 5}, {1, -5, 4}, {2, -6, 4}, {3, -6, 3}}};
  std::vector<SnapshotTile> tiles;
  for (const Column& column : kColumns) {
    for (int32_t r = column.firstR; r <= column.lastR; ++r) tiles.push_back(TileAt(column.q, r));
  }
  return tiles;
}

BoardSnapshot BoardFromCodes(std::span<const std::string_view> codes) {
  BoardSnapshot board;
  board.tiles = StoredBoardTiles();
  // Codes beyond the last cell are ignored, and cells beyond the last code stay empty.
  for (size_t i = 0; i < codes.size() && i < board.tiles.size(); ++i) {
    const std::string_view code = codes[i];
    if (code.empty() || code == "0") continue;
    // An S in second place marks stock; other second letters make no difference here.
    if (code.size() >= 2 && code[1] == 'S') continue;
    const SnapshotTile& tile = board.tiles[i];
    board.islands.push_back(
        PlacedIsland(IslandTypeFromLetter(code[0]), tile.position, tile.qC, tile.rC));
  }
  return board;
}

BoardSnapshot SmallBoard(std::initializer_list<Placement> placements) {
  BoardSnapshot board;
  board.tiles = HexagonTiles(4);
  for (const Placement& p : placements) {
    SnapshotIsland island = PlacedIsland(p.type, CellCentre(p.q, p.r), p.q, p.r);
    // A held island keeps its position and coordinates and loses only its tile.
    island.hasTile = p.stand != Stand::Held;
    island.isDragging = p.stand == Stand::Held;
    island.isBridge = p.stand == Stand::Bridge;
    board.islands.push_back(island);
  }
  return board;
}

BoardSnapshot LevelOneWithItsPath() {
  std::array<std::string_view, 73> codes;
  codes.fill("0");
  codes[28] = "WL";
  codes[36] = "C";
  // Column 0 starts at index 31 with r = -5, so cell 37 is (0, 1), between cell 36 at (0, 0) and
  // cell 38 at (0, 2).
  codes[37] = "P";
  codes[38] = "RL";
  codes[39] = "WL";
  codes[40] = "ML";
  codes[49] = "WL";
  return BoardFromCodes(codes);
}

BoardState FirstLevelWithForests() {
  Level level;
  level.cells.fill("0");
  level.cells[28] = "WL";
  level.cells[36] = "C";
  level.cells[37] = "PS";
  level.cells[38] = "RL";
  level.cells[39] = "WL";
  level.cells[40] = "ML";
  level.cells[49] = "WL";
  level.cells[12] = "F";
  level.cells[13] = "FL";
  level.requirements = {0, 3, 0, 0, 0};
  return SolverLevelOf(level);
}

}  // namespace tl::rules::test
