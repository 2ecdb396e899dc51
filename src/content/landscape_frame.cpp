#include "content/landscape_frame.h"

#include <algorithm>

#include "content/palette_place.h"
#include "engine/interface.h"
#include "rules/island_types.h"

namespace tl {
namespace {

// A box in world space.
struct WorldBox {
  glm::vec3 low;
  glm::vec3 high;
};

// The stored board's cells have their centres up to 4.5 units across and 8.66 deep from its
// middle and reach a cell's radius (1 across, 0.87 deep) beyond; islands stand from 0.3 below
// the sea to 0.8 above it.
constexpr WorldBox kBoard{{-5.5f, -0.3f, -9.53f}, {5.5f, 0.8f, 9.53f}};
// Around a palette slot: its cell, the name in front of it and the sign with its count badge
// leaning up above the island.
constexpr WorldBox kPaletteSlot{{-1.1f, -0.3f, -1.0f}, {1.1f, 2.0f, 1.75f}};

// Grows the camera-space rectangle `low`..`high` (x right, y up) to take in `box`.
void TakeIn(const WorldBox& box, const glm::quat& toCamera, glm::vec2& low, glm::vec2& high) {
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 world((corner & 1) ? box.high.x : box.low.x,
                          (corner & 2) ? box.high.y : box.low.y,
                          (corner & 4) ? box.high.z : box.low.z);
    const glm::vec3 seen = toCamera * world;
    low = glm::min(low, glm::vec2(seen));
    high = glm::max(high, glm::vec2(seen));
  }
}

}  // namespace

LandscapeView FrameLandscape(glm::vec2 screenSize, const glm::quat& rotation) {
  const glm::quat toCamera = glm::inverse(glm::normalize(rotation));
  glm::vec2 low(1e9f), high(-1e9f);
  TakeIn(kBoard, toCamera, low, high);
  for (size_t k = 0; k < rules::kPaletteCount; ++k) {
    const glm::vec3 at = PaletteSlotPosition(k, true);
    TakeIn({at + kPaletteSlot.low, at + kPaletteSlot.high}, toCamera, low, high);
  }

  UiCanvas canvas;
  canvas.referenceSize = kLandscapeReference;
  const float scale = canvas.Scale(screenSize);
  const glm::vec2 roomLow(scale * (kLandscapeColumnWidth + kRoomMargin), scale * kRoomMargin);
  const glm::vec2 roomHigh = screenSize - scale * glm::vec2(kRoomMargin);
  const glm::vec2 room = glm::max(roomHigh - roomLow, glm::vec2(1.0f));
  const glm::vec2 block = high - low;
  const float unitsPerPixel = std::max(block.x / room.x, block.y / room.y);

  LandscapeView view;
  view.halfHeight = 0.5f * unitsPerPixel * screenSize.y;
  // Screen pixels run down, camera space up: the block's middle goes to the room's middle.
  const glm::vec2 roomMiddle = 0.5f * (roomLow + roomHigh) - 0.5f * screenSize;
  const glm::vec2 shift(roomMiddle.x * unitsPerPixel, -roomMiddle.y * unitsPerPixel);
  const glm::vec2 middle = 0.5f * (low + high) - shift;
  view.focus = glm::normalize(rotation) * glm::vec3(middle, 0.0f);
  return view;
}

}  // namespace tl
