#include <memory>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "islands/level_gate.h"
#include "rules/evaluate.h"

namespace tl {

namespace {

rules::PlanePosition PlaneOf(const Object& object) {
  const glm::vec3 at = object.WorldPosition();
  return {at.x, at.z};
}

// The island as the rules see it; its tile's object gives the position.
rules::SnapshotIsland SnapshotOf(const Island& island) {
  rules::SnapshotIsland out;
  out.type = rules::IslandTypeFromName(island.type);
  const HexTile* tile = island.hexTile.get();
  out.hasTile = tile != nullptr;
  if (tile) out.position = PlaneOf(tile->object());
  out.qC = island.qC;
  out.rC = island.rC;
  out.isDragging = island.isDragging;
  out.isPath = island.isPath;
  out.isWorkshop = island.isWorkshop;
  out.isBridge = island.isBridge;
  return out;
}

// A slot of the six-slot arrays: the entry `slot` names in `items`, or empty.
template <class T>
Ref<T> Pick(std::span<T* const> items, int32_t slot) {
  return slot == rules::kEmptySlot ? Ref<T>() : Ref<T>(items[static_cast<size_t>(slot)]);
}

}  // namespace

void Island::SetNeighbours(const rules::IslandLinks& links, std::span<Island* const> islands,
                           std::span<HexTile* const> tiles) {
  auto ring = [&](const rules::SideSlots& slots) {
    auto out = std::make_shared<IslandList>(6);
    for (size_t k = 0; k < 6; ++k) (*out)[k] = Pick(islands, slots[k]);
    return SharedIslands(std::move(out));
  };
  neighbourIslands = ring(links.neighbourIslands);
  neighbourIslands2 = ring(links.neighbourIslands2);
  neighbourIslands2_2 = ring(links.neighbourIslands2_2);
  auto cells = std::make_shared<std::vector<Ref<HexTile>>>(6);
  for (size_t k = 0; k < 6; ++k) (*cells)[k] = Pick(tiles, links.neighbourHexes[k]);
  neighbourHexes = std::move(cells);
}

void Island::CheckAllNeighbours() {
  HexGrid* grid = hexGrid.get();
  if (!grid) return;

  // The pass works on a fixed picture of the live islands and cells; anything removed during it
  // stays alive until the end of the frame, so the pointers hold for the whole call.
  std::vector<Island*> islands;
  islands.reserve(grid->islands.size());
  for (const Ref<Island>& island : grid->islands)
    if (Island* live = island.get()) islands.push_back(live);
  std::vector<HexTile*> tiles;
  tiles.reserve(grid->hexTiles.size());
  for (const Ref<HexTile>& tile : grid->hexTiles)
    if (HexTile* live = tile.get()) tiles.push_back(live);

  for (Island* island : islands) {
    island->isBridge = false;
    island->isMountainConnected = false;
    island->isRiverConnected = false;
    island->isWorkShopConnected = false;
    island->isVillageConnected = false;
  }

  rules::BoardSnapshot board;
  board.islands.reserve(islands.size());
  for (const Island* island : islands) board.islands.push_back(SnapshotOf(*island));
  board.tiles.reserve(tiles.size());
  for (const HexTile* tile : tiles)
    board.tiles.push_back({PlaneOf(tile->object()), tile->qC, tile->rC});

  const rules::Evaluation result = rules::Evaluate(board);

  for (size_t i = 0; i < islands.size(); ++i) {
    Island& island = *islands[i];
    island.SetNeighbours(result.links[i], islands, tiles);
    const rules::IslandChains& chains = result.chains[i];
    island.isMountainConnected = chains.isMountainConnected;
    island.isRiverConnected = chains.isRiverConnected;
    island.isWorkShopConnected = chains.isWorkShopConnected;
    island.isVillageConnected = chains.isVillageConnected;
    island.production = result.production[i];
  }
  for (Island* island : islands) island->CheckNeighbours();
  for (size_t i = 0; i < islands.size(); ++i) islands[i]->CheckPaths(result.routes[i], islands);

  if (LevelGate* activity = mainActivity.get()) activity->CheckRequirements();
}

}  // namespace tl
