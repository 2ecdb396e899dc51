#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace tl {

// World position of palette slot `k` (0 to 3): on portrait screens a row in front of the board,
// on landscape ones (`landscape` true) a column right of it, top to bottom; either way far
// enough from every board cell that no palette island is ever a neighbour of a board island.
glm::vec3 PaletteSlotPosition(size_t k, bool landscape);

// The middle of the palette area and the size of the box that takes islands dragged back
// onto it, for a portrait or a landscape (`landscape` true) screen.
glm::vec3 PaletteAreaCentre(bool landscape);
glm::vec3 PaletteAreaSize(bool landscape);

// On the palette area: lays the slots out as a row or a column for the screen's shape, from the
// first frame on and again whenever the screen turns; islands resting on a slot move with it.
class PalettePlacement : public ComponentOf<PalettePlacement> {
 public:
  void OnStart() override;
  void OnFrame(float dt) override;
  // Places the area, its box and its slots for a landscape (`landscape` true) or portrait screen.
  void Apply(bool landscape);

 private:
  // The shape the slots were last placed for; none before the first placement.
  int placedFor_ = -1;
};

}  // namespace tl
