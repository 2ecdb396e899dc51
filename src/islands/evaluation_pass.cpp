#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "islands/island_snapshot.h"
#include "islands/level_gate.h"
#include "islands/look_pieces.h"
#include "rules/evaluate.h"

namespace tl {

namespace {

// What the passes on one board keep between them: the rules core with its storage and the
// board's cell rings, and the snapshot's storage. A copied board starts its own.
class PassStore : public ComponentOf<PassStore> {
 public:
  PassStore() = default;
  PassStore(const PassStore&) : ComponentOf<PassStore>() {}

  rules::RulesCore core;
  rules::BoardSnapshot snapshot;
  // True while a pass runs on the store; a pass started inside it takes a store of its own.
  bool busy = false;
};

// Makes `ring` hold the entries `slots` name in `items`, as they were filled from `from`. A ring
// that already holds them stays as it is; one that only this island holds is filled in place;
// any other is replaced by a new one, so a reader that kept the old one keeps what it held.
template <class T>
void FillRing(std::shared_ptr<const std::vector<Ref<T>>>& ring, LinkedRing<T>& from,
              const rules::SideSlots& slots, std::span<T* const> items) {
  std::array<const T*, 6> wanted{};
  for (size_t k = 0; k < 6; ++k)
    if (slots[k] != rules::kEmptySlot) wanted[k] = items[static_cast<size_t>(slots[k])];
  // An entry still alive at the same address is the same island or cell.
  bool same = ring && ring.get() == from.ring && from.entries == wanted;
  for (size_t k = 0; same && k < 6; ++k) same = !wanted[k] || !(*ring)[k].weak().expired();
  if (same) return;

  if (ring && ring.get() == from.ring && ring.use_count() == 1) {
    // Made here as a mutable array and shared with nobody: no reader can see it change.
    auto& entries = const_cast<std::vector<Ref<T>>&>(*ring);
    for (size_t k = 0; k < 6; ++k) entries[k] = Ref<T>(const_cast<T*>(wanted[k]));
  } else {
    auto fresh = std::make_shared<std::vector<Ref<T>>>(6);
    for (size_t k = 0; k < 6; ++k) (*fresh)[k] = Ref<T>(const_cast<T*>(wanted[k]));
    ring = std::move(fresh);
  }
  from.ring = ring.get();
  from.entries = wanted;
}

// A neighbour's flags as its neighbour's looks read them.
uint8_t SideFlags(const Island& n) {
  return static_cast<uint8_t>(n.isRiverConnected | n.isMountainConnected << 1 |
                              n.isWorkShopConnected << 2 | n.isVillageConnected << 3 |
                              n.isWorkshop << 4 | n.isPath << 5);
}

// Everything `island`'s looks read, from the pass's links and flags.
LookInputs LookInputsOf(const Island& island, const rules::IslandLinks& links,
                        std::span<Island* const> islands) {
  constexpr uint8_t kNoNeighbour = 0xff;
  LookInputs inputs;
  inputs.type = static_cast<uint8_t>(island.type);
  inputs.flags = static_cast<uint8_t>(island.isMountainConnected | island.isWorkShopConnected << 1 |
                                      island.isPath << 2);
  inputs.production = island.production;
  // Only a type fed by lakes reads the second ring.
  const bool fedByLakes = rules::InfoOf(island.type).feedsByLakes;
  for (size_t k = 0; k < 6; ++k) {
    const int32_t side = links.neighbourIslands[k];
    if (side == rules::kEmptySlot) {
      inputs.sideTypes[k] = kNoNeighbour;
    } else {
      const Island& n = *islands[static_cast<size_t>(side)];
      inputs.sideTypes[k] = static_cast<uint8_t>(n.type);
      inputs.sideFlags[k] = SideFlags(n);
    }
    const int32_t between = links.neighbourIslands2_2[k];
    if (between == rules::kEmptySlot) continue;
    const Island& lake = *islands[static_cast<size_t>(between)];
    if (fedByLakes && lake.Feeds(island.type)) inputs.lakeCells |= static_cast<uint8_t>(1u << k);
  }
  return inputs;
}

PassStore& StoreOf(HexGrid& grid) {
  if (PassStore* store = grid.object().Get<PassStore>()) return *store;
  return grid.object().Add<PassStore>();
}

}  // namespace

void Island::SetNeighbours(const rules::IslandLinks& links, std::span<Island* const> islands,
                           std::span<HexTile* const> tiles) {
  FillRing(neighbourIslands, linkedFrom.neighbourIslands, links.neighbourIslands, islands);
  FillRing(neighbourIslands2, linkedFrom.neighbourIslands2, links.neighbourIslands2, islands);
  FillRing(neighbourIslands2_2, linkedFrom.neighbourIslands2_2, links.neighbourIslands2_2, islands);
  FillRing(neighbourHexes, linkedFrom.neighbourHexes, links.neighbourHexes, tiles);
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

  PassStore& shared = StoreOf(*grid);
  std::optional<PassStore> own;
  PassStore& store = shared.busy ? own.emplace() : shared;
  store.busy = true;
  SnapshotOfBoard(islands, tiles, store.snapshot);
  const rules::Evaluation& result = store.core.Evaluate(store.snapshot);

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
  // The looks are made only of these inputs and nothing else switches their pieces, so an island
  // whose inputs did not change keeps the looks it has.
  for (size_t i = 0; i < islands.size(); ++i) {
    Island& island = *islands[i];
    const LookInputs inputs = LookInputsOf(island, result.links[i], islands);
    if (island.lookCache.applied == inputs) continue;
    island.CheckNeighbours();
    island.lookCache.applied = inputs;
  }
  for (size_t i = 0; i < islands.size(); ++i) islands[i]->CheckPaths(result.routes[i], islands);
  const std::array<int32_t, rules::kTotalCount> totals = result.totals;
  store.busy = false;

  if (LevelGate* activity = mainActivity.get()) activity->CheckRequirements(totals);
}

}  // namespace tl
