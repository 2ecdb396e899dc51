#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/board_moves.h"
#include "islands/island.h"
#include "islands/landing_tile.h"
#include "rules/island_types.h"

namespace tl {

namespace {

// The cells beside `island` that hold no island, in slot order.
std::vector<HexTile*> FreeNeighbourTiles(const Island& island) {
  std::vector<HexTile*> free;
  if (!island.neighbourHexes) return free;
  for (const Ref<HexTile>& slot : *island.neighbourHexes)
    if (HexTile* tile = slot.get(); tile && !tile->island) free.push_back(tile);
  return free;
}

bool IsBoardTile(const HexGrid& grid, const HexTile* tile) {
  return tile && std::any_of(grid.hexTiles.begin(), grid.hexTiles.end(),
                             [tile](const Ref<HexTile>& entry) { return entry == tile; });
}

}  // namespace

HexTile* LandingTile(const HexGrid& grid, const Object& island) {
  const Collider* own = island.Get<Collider>();
  if (!own) return nullptr;
  const Bounds bounds = own->WorldBounds();
  const glm::vec3 centre = island.WorldPosition();
  HexTile* landing = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Ref<HexTile>& entry : grid.hexTiles) {
    HexTile* tile = entry.get();
    // A cell that still points at the dragged island counts as taken as well.
    if (!tile || tile->island) continue;
    const Collider* cell = tile->object().Get<Collider>();
    if (!cell || !cell->WorldBounds().Intersects(bounds)) continue;
    const glm::vec3 at = tile->object().WorldPosition();
    const float dx = at.x - centre.x;
    const float dz = at.z - centre.z;
    const float distance = dx * dx + dz * dz;
    // Squared distance on x and z is enough to compare: offsets 3 and 4 give 25, and height plays
    // no part.
    if (distance <= nearest) {
      nearest = distance;
      landing = tile;
    }
  }
  return landing;
}

void Island::ShowNeighbours() {
  HexGrid* grid = hexGrid.get();
  if (!grid) return;
  for (const Ref<HexTile>& entry : grid->hexTiles) {
    if (HexTile* tile = entry.get()) {
      tile->SetOutline();
      tile->production = 0;
    }
  }
  Object* helpers = grid->helpers.get();
  if (helpers)
    for (const auto& marker : helpers->children()) scene().Remove(*marker);

  const rules::PreviewMark mark = rules::InfoOf(type).preview;
  std::vector<HexTile*> fill;
  for (const Ref<Island>& entry : grid->islands) {
    const Island* cur = entry.get();
    if (!cur) continue;
    if (cur->type == rules::IslandType::Rocks && helpers && grid->crossObject) {
      Object& cross = scene().Copy(*grid->crossObject, helpers);
      cross.SetWorldPosition(cur->object().WorldPosition());
    }
    if (mark == rules::PreviewMark::Nothing || !cur->Feeds(type)) continue;
    for (HexTile* tile : FreeNeighbourTiles(*cur)) {
      if (mark == rules::PreviewMark::CountFeeders) {
        tile->production += 1;
      } else if (std::find(fill.begin(), fill.end(), tile) == fill.end()) {
        fill.push_back(tile);
      }
    }
  }
  for (HexTile* tile : fill) tile->SetFilled();
}

void Island::CheckIntersections() {
  HexGrid* grid = hexGrid.get();
  if (!grid) return;
  if (HexTile* landing = LandingTile(*grid, object())) {
    // A drop the level does not take as a move (back where it was, the level over) lands all
    // the same.
    if (!RecordDrop(landing)) SetDown(*this, *landing);
    return;
  }
  hexTile = currentHexTile;
  if (HexTile* back = hexTile.get(); IsBoardTile(*grid, back)) {
    back->island = this;
    palette = {};
    placed = true;
  }
}

}  // namespace tl
