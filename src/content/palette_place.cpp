#include "content/palette_place.h"

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/interface_layout.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/island_types.h"

namespace tl {
namespace {

// The palette row lies this far from the board centre toward the player (the camera stands on the
// +z side): more than 4 units from every board cell, beyond the reach of the second ring.
constexpr float kPaletteRowZ = 12.5f;
// Distance between two palette cells along the row.
constexpr float kPaletteSpacing = 3.0f;
// The landscape column stands this far right of the board centre: the board's cells end 5.5
// units out, the palette cells reach a unit either side of theirs, and a unit of sea parts them.
constexpr float kPaletteColumnX = 7.5f;
// Distance between two palette cells down the column: a cell, its name and a gap.
constexpr float kColumnSpacing = 3.6f;
// The box that takes islands back is this deep across the row (or wide across the column).
constexpr float kAreaDepth = 2.4f;
constexpr float kAreaHeight = 2.0f;

float AlongLine(size_t k, float spacing) {
  const float first = -0.5f * spacing * static_cast<float>(rules::kPaletteCount - 1);
  return first + spacing * static_cast<float>(k);
}

}  // namespace

glm::vec3 PaletteSlotPosition(size_t k, bool landscape) {
  if (landscape) return glm::vec3(kPaletteColumnX, 0.0f, AlongLine(k, kColumnSpacing));
  return glm::vec3(AlongLine(k, kPaletteSpacing), 0.0f, kPaletteRowZ);
}

glm::vec3 PaletteAreaCentre(bool landscape) {
  return landscape ? glm::vec3(kPaletteColumnX, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, kPaletteRowZ);
}

glm::vec3 PaletteAreaSize(bool landscape) {
  const float length = static_cast<float>(rules::kPaletteCount);
  return landscape ? glm::vec3(kAreaDepth, kAreaHeight, kColumnSpacing * length)
                   : glm::vec3(kPaletteSpacing * length, kAreaHeight, kAreaDepth);
}

void PalettePlacement::OnStart() {
  Apply(IsLandscape(scene().screenSize()));
}

void PalettePlacement::OnFrame(float) {
  Apply(IsLandscape(scene().screenSize()));
}

void PalettePlacement::Apply(bool landscape) {
  if (placedFor_ == static_cast<int>(landscape)) return;
  placedFor_ = static_cast<int>(landscape);
  Object& area = object();
  area.localPosition = PaletteAreaCentre(landscape);
  if (Collider* box = area.Get<Collider>()) box->boxSize = PaletteAreaSize(landscape);
  const HexGrid* grid = scene().FindSingle<HexGrid>();
  for (size_t k = 0; k < rules::kPaletteCount; ++k) {
    // A level without this type's palette has removed its slot.
    Object* slot = area.Child(rules::IslandTypeName(rules::kPaletteTypes[k]));
    if (!slot) continue;
    const glm::vec3 at = PaletteSlotPosition(k, landscape);
    slot->localPosition = at - area.WorldPosition();
    HexTile* tile = slot->Get<HexTile>();
    if (!grid || !tile) continue;
    // The island on show there moves with its cell.
    for (const Ref<Island>& entry : grid->islands)
      if (Island* island = entry.get(); island && island->hexTile == tile && !island->isDragging) {
        island->object().SetWorldPosition(at);
        island->currentPosition = at;
      }
  }
}

}  // namespace tl
