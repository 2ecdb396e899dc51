/*
 * Changes a cell's look through the sprite and line displays found from its object, and passes
 * geometry requests on to the shared layout functions. The displays are looked up on each call,
 * and a setter does nothing when its display is absent.
 */
#include "board/hex_tile.h"

#include "engine/object.h"

namespace tl {

SpriteDisplay* HexTile::FindSpriteDisplay() const {
  return object().GetInChild<SpriteDisplay>(false);
}

void HexTile::SetOutline() {
  if (auto* display = FindSpriteDisplay()) display->sprite = outlineSprite;
}

void HexTile::SetFilled() {
  if (auto* display = FindSpriteDisplay()) display->sprite = filledSprite;
}

// This is null for cells built with drawOutlines off, unless the template brought a line of its
// own.
LineDisplay* HexTile::OutlineLine() const {
  return object().Get<LineDisplay>();
}

void HexTile::LineColour(const glm::vec4& colour) {
  LineColour(colour, colour);
}

void HexTile::LineColour(const glm::vec4& start, const glm::vec4& end) {
  if (auto* line = OutlineLine()) {
    line->startColour = start;
    line->endColour = end;
  }
}

void HexTile::LineWidth(float width) {
  LineWidth(width, width);
}

void HexTile::LineWidth(float start, float end) {
  if (auto* line = OutlineLine()) {
    line->startWidth = start;
    line->endWidth = end;
  }
}

glm::vec3 HexTile::Corner(const glm::vec3& origin, float radius, int32_t corner,
                          HexOrientation orientation) {
  // The tl:: prefix is needed: unqualified, the name would find this member and call itself.
  return tl::Corner(origin, radius, corner, orientation);
}

void HexTile::GetHexMesh(float radius, HexOrientation orientation,
                         std::shared_ptr<const Mesh>& slot) {
  tl::GetHexMesh(radius, orientation, slot);
}

HexTile operator+(const HexTile& one, const HexTile& two) {
  // Only the index is summed; the other fields keep their defaults.
  HexTile sum;
  sum.index = one.index + two.index;
  return sum;
}

}  // namespace tl
