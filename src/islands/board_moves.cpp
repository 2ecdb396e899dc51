#include "islands/board_moves.h"

#include <algorithm>
#include <string>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "islands/island_stock.h"

namespace tl {

Island& PutOutIsland(const BoardView& view, rules::IslandType type, HexTile& tile, bool locked) {
  Object& copy = view.scene.Copy(view.islandTemplate);
  copy.SetName(std::string(rules::IslandTypeName(type)) + std::to_string(view.islandNb));
  view.islandNb += 1;
  copy.SetWorldPosition(tile.object().WorldPosition());

  Island& island = *copy.Get<Island>();
  tile.island = &island;
  island.isVillage = false;
  island.locked = locked;
  island.SetMesh(type);
  island.hexTile = &tile;
  island.currentHexTile = &tile;
  island.qC = tile.qC;
  island.rC = tile.rC;
  view.grid.islands.push_back(&island);
  copy.Show();
  return island;
}

void SetDown(Island& island, HexTile& tile) {
  tile.island = &island;
  island.hexTile = &tile;
  island.currentHexTile = &tile;
  island.qC = tile.qC;
  island.rC = tile.rC;
  island.palette = {};
  island.placed = true;
  island.currentPosition = tile.object().WorldPosition();
}

void LeaveBoard(Island& island) {
  if (HexGrid* grid = island.hexGrid.get())
    std::erase_if(grid->islands, [&island](const Ref<Island>& entry) { return entry == &island; });
  island.locked = true;
}

void CountBack(IslandStock& home) {
  home.remaining += 1;
  home.SetCount(home.remaining + 1);
}

void SendBack(Island& island, IslandStock* home, bool atOnce) {
  LeaveBoard(island);
  island.hexTile = {};
  if (home) {
    CountBack(*home);
    if (home->hexTile) island.currentPosition = home->hexTile->object().WorldPosition();
  }
  if (atOnce) {
    island.object().SetWorldPosition(island.currentPosition);
    island.scene().Remove(island.object());
  } else {
    island.scene().RemoveAfter(island.object(), kReturnGlide);
  }
}

Island* ShowMove(const BoardView& view, const rules::Move& move, bool atOnce, Island* held) {
  if (move.action != rules::MoveAction::Drag) return nullptr;
  const std::vector<Ref<HexTile>>& tiles = view.grid.hexTiles;
  const auto tileAt = [&tiles](std::optional<int32_t> cell) -> HexTile* {
    if (!cell || *cell < 0 || static_cast<size_t>(*cell) >= tiles.size()) return nullptr;
    return tiles[static_cast<size_t>(*cell)].get();
  };
  const auto paletteAt = [&view](std::optional<size_t> slot) -> IslandStock* {
    return slot && *slot < view.palettes.size() ? view.palettes[*slot] : nullptr;
  };
  HexTile* target = tileAt(move.to);
  if (move.to && (!target || target->island)) return nullptr;

  Island* island = held;
  if (held) {
    // Lifted already: its cell was freed and its palette put out the next one at the press.
  } else if (move.from) {
    HexTile* source = tileAt(move.from);
    island = source ? source->island.get() : nullptr;
    if (!island || island->locked) return nullptr;
    source->island = {};
  } else {
    IslandStock* stock = paletteAt(move.palette);
    island = stock && stock->hexTile ? stock->hexTile->island.get() : nullptr;
    if (!island || stock->remaining == -1) return nullptr;
    // The palette puts its next island out, as a press on the one on show does.
    stock->Instantiate();
  }

  if (target) {
    SetDown(*island, *target);
    if (atOnce) island->object().SetWorldPosition(island->currentPosition);
  } else if (held) {
    held->StartRoutine(held->DestroyRoutine(paletteAt(rules::PaletteOf(held->type))));
  } else {
    SendBack(*island, paletteAt(rules::PaletteOf(island->type)), atOnce);
  }
  return island;
}

}  // namespace tl
