#include "session/solver_level.h"

#include <optional>
#include <string>
#include <string_view>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {

std::vector<rules::SnapshotTile> BoardTiles(const HexGrid& grid) {
  std::vector<rules::SnapshotTile> tiles;
  for (const Ref<HexTile>& tile : grid.hexTiles) {
    const HexTile* live = tile.get();
    if (!live) continue;
    const glm::vec3 at = live->object().WorldPosition();
    tiles.push_back({{at.x, at.z}, live->qC, live->rC});
  }
  return tiles;
}

rules::SolverLevel SolverLevelOf(const LevelData& level,
                                 std::span<const rules::SnapshotTile> tiles) {
  rules::Level value;
  value.cells = level.cells;
  value.requirements = level.requirements;
  rules::SolverLevel out = rules::SolverLevelOf(value);
  out.tiles.assign(tiles.begin(), tiles.end());
  out.cells.resize(out.tiles.size());
  out.startCells.resize(out.tiles.size(), rules::IslandType::None);
  return out;
}

rules::SolverLevel CurrentSolverLevel(const MainActivity& activity, const HexGrid& grid) {
  rules::SolverLevel level = SolverLevelOf(activity.session().level().Data(), BoardTiles(grid));
  for (size_t i = 0; i < level.cells.size() && i < grid.hexTiles.size(); ++i) {
    const HexTile* tile = grid.hexTiles[i].get();
    const Island* island = tile ? tile->island.get() : nullptr;
    rules::SolverCell& cell = level.cells[i];
    cell = {};
    if (!island || island->isDragging) continue;
    cell.type = island->type;
    cell.locked = island->locked || rules::InfoOf(cell.type).alwaysLocked;
  }
  level.stock = {};
  for (const Ref<Palette>& palette : activity.palettes) {
    const Palette* live = palette.get();
    if (!live) continue;
    const std::optional<size_t> slot = rules::PaletteOf(live->type);
    if (!slot) continue;
    // `remaining` counts the islands behind the one on show; -1 once the stock is spent.
    level.stock[*slot] = live->remaining + 1;
  }
  return level;
}

}  // namespace tl
