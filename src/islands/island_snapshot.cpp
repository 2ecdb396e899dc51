#include "islands/island_snapshot.h"

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"

namespace tl {

namespace {

// Reads cells' places on the board plane (their world positions, to the bit), working out a
// parent's world matrix once for the run of cells under it (a board's cells share one) rather than
// once a cell.
class PlaneReader {
 public:
  rules::PlanePosition Of(const HexTile& tile) {
    const Object& cell = tile.object();
    const Object* parent = cell.parent();
    if (!parent) return {cell.localPosition.x, cell.localPosition.z};
    if (parent != parent_) {
      parent_ = parent;
      world_ = parent->WorldMatrix();
    }
    const glm::vec3 at(world_ * glm::vec4(cell.localPosition, 1.0f));
    return {at.x, at.z};
  }

 private:
  const Object* parent_ = nullptr;
  glm::mat4 world_{1.0f};
};

// The island as the rules see it; its tile's object gives the position.
rules::SnapshotIsland SnapshotOf(const Island& island, PlaneReader& planes) {
  rules::SnapshotIsland out;
  out.type = island.type;
  const HexTile* tile = island.hexTile.get();
  out.hasTile = tile != nullptr;
  if (tile) out.position = planes.Of(*tile);
  out.qC = island.qC;
  out.rC = island.rC;
  out.isDragging = island.isDragging;
  out.isPath = island.isPath;
  out.isWorkshop = island.isWorkshop;
  out.isBridge = island.isBridge;
  return out;
}

}  // namespace

std::vector<Island*> LiveIslands(const HexGrid& grid) {
  std::vector<Island*> islands;
  islands.reserve(grid.islands.size());
  for (const Ref<Island>& island : grid.islands)
    if (Island* live = island.get()) islands.push_back(live);
  return islands;
}

std::vector<HexTile*> LiveTiles(const HexGrid& grid) {
  std::vector<HexTile*> tiles;
  tiles.reserve(grid.hexTiles.size());
  for (const Ref<HexTile>& tile : grid.hexTiles)
    if (HexTile* live = tile.get()) tiles.push_back(live);
  return tiles;
}

rules::BoardSnapshot SnapshotOfBoard(std::span<Island* const> islands,
                                     std::span<HexTile* const> tiles) {
  rules::BoardSnapshot board;
  SnapshotOfBoard(islands, tiles, board);
  return board;
}

void SnapshotOfBoard(std::span<Island* const> islands, std::span<HexTile* const> tiles,
                     rules::BoardSnapshot& board) {
  PlaneReader planes;
  board.tiles.clear();
  for (const HexTile* tile : tiles) board.tiles.push_back({planes.Of(*tile), tile->qC, tile->rC});
  board.islands.clear();
  for (const Island* island : islands) board.islands.push_back(SnapshotOf(*island, planes));
}

rules::PlanePosition PlaneOf(const HexTile& tile) {
  return PlaneReader().Of(tile);
}

}  // namespace tl
