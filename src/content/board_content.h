#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/cube_index.h"
#include "rules/board_geometry.h"

namespace tl {

class HexGrid;
class Object;
class Scene;

// Makes the cell template (a `HexTile` with the sprites "cell_outline" and "cell_filled" and a
// sprite display showing the outline) as the last child of `parent`.
Object& BuildTileTemplate(Scene& scene, Object& parent);

// Makes a configured board without cells: the object "Board" with its `HexGrid` (Flat, radius 1,
// materials, links to the tile template, the cross marker, the overlay libraries and the marker
// container "Helpers" under the board) and the hidden object "Board Library" at the root that
// holds the templates and libraries. Ready for `GenerateGrid`.
HexGrid& MakeBoard(Scene& scene);

// Makes the game screen's board: the object "Board" carrying a configured `HexGrid` whose first 73
// children are the level cells in board order, followed by the marker container "Helpers". The
// tile template, the cross marker and the filled river and road overlay libraries stand in the
// hidden object "Board Library" at the root. The board's dictionary stays empty, as on any loaded
// board.
Object& BuildStoredBoard(Scene& scene);

// One cell of a board as the authoring tools print it.
struct CellRecord {
  // Position among the board object's children (the board position for the levels).
  size_t boardPosition = 0;
  std::string name;
  CubeIndex index;
  int32_t qC = 0;
  int32_t rC = 0;
  // World position of the cell's centre.
  glm::vec3 position{0.0f};
};

// The first `count` children of the board object that carry a `HexTile`, in child order.
std::vector<CellRecord> DescribeCells(const HexGrid& board, size_t count = rules::kBoardCellCount);

}  // namespace tl
