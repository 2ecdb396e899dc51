#include <memory>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "islands/island_snapshot.h"
#include "islands/level_gate.h"
#include "rules/evaluate.h"

namespace tl {

namespace {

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
  const std::vector<Island*> islands = LiveIslands(*grid);
  const std::vector<HexTile*> tiles = LiveTiles(*grid);

  for (Island* island : islands) {
    island->isBridge = false;
    island->isMountainConnected = false;
    island->isRiverConnected = false;
    island->isWorkShopConnected = false;
    island->isVillageConnected = false;
  }

  const rules::Evaluation result = rules::Evaluate(SnapshotOfBoard(islands, tiles));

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
