#include "session/solver_level.h"

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "session/level_model.h"

namespace tl {

std::vector<rules::SnapshotTile> BoardTiles(const HexGrid& grid) {
  std::vector<rules::SnapshotTile> tiles;
  for (const Ref<HexTile>& tile : grid.hexTiles) {
    const HexTile* live = tile.get();
    if (!live) continue;
    const glm::vec3 at = live->object().WorldPosition();
    // The board lies in the x-z plane, so the height is dropped.
    tiles.push_back({{at.x, at.z}, live->qC, live->rC});
  }
  return tiles;
}

rules::SolverLevel SolverLevelOf(const LevelData& level,
                                 std::span<const rules::SnapshotTile> tiles) {
  rules::SolverLevel out = StateOf(level);
  out.tiles.assign(tiles.begin(), tiles.end());
  out.cells.resize(out.tiles.size());
  out.startCells.resize(out.tiles.size(), rules::IslandType::None);
  return out;
}

}  // namespace tl
