/*
 * Turns layouts in reference pixels into screen rectangles and tests the pointer against them.
 * Nothing is cached: each query climbs the object tree, taking the area from the rectangles above
 * and the scale from the canvas. Panels and buttons share one hit test, so both catch the pointer
 * only while shown.
 */
#include "engine/interface.h"

#include <algorithm>

#include "engine/object.h"

namespace tl {
bool ShownAndInside(const Component& component, glm::vec2 point, glm::vec2 screenSize) {
  const Object& object = component.object();
  if (!object.Shown()) return false;
  const UiRect* rect = object.Get<UiRect>();
  return rect && rect->ScreenRect(screenSize).Contains(point);
}

float UiCanvas::Scale(glm::vec2 screenSize) const {
  // The floor of 1 keeps a zero reference size from dividing by zero.
  glm::vec2 ratio = screenSize / glm::max(referenceSize, glm::vec2(1.0f));
  switch (rule) {
    case UiScaleRule::Width:
      return ratio.x;
    case UiScaleRule::Height:
      return ratio.y;
    case UiScaleRule::Fit:
      break;
  }
  return std::min(ratio.x, ratio.y);
}

float UiRect::Scale(glm::vec2 screenSize) const {
  if (const UiCanvas* canvas = object().GetInParent<UiCanvas>()) return canvas->Scale(screenSize);
  return UiCanvas().Scale(screenSize);
}

PixelRect UiRect::ScreenRect(glm::vec2 screenSize) const {
  PixelRect parent{0.0f, 0.0f, screenSize.x, screenSize.y};
  // Searching from the object above keeps this rectangle from becoming its own parent, which would
  // recurse without end.
  if (const Object* above = object().parent())
    if (const UiRect* parentRect = above->GetInParent<UiRect>())
      parent = parentRect->ScreenRect(screenSize);
  if (fillParent) return parent;
  float scale = Scale(screenSize);
  glm::vec2 pixels = size * scale;
  glm::vec2 anchorPoint = glm::vec2(parent.x, parent.y) + anchor * glm::vec2(parent.w, parent.h);
  // With the default anchor, pivot and size, a 1080 by 1920 parent and scale 1, the anchor point
  // is (540, 960) and the corner (490, 910).
  glm::vec2 corner = anchorPoint + offset * scale - pivot * pixels;
  return {corner.x, corner.y, pixels.x, pixels.y};
}

bool UiPanel::CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  return blocksPointer && ShownAndInside(*this, screenPoint, screenSize);
}

bool UiButton::CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  return ShownAndInside(*this, screenPoint, screenSize);
}

void UiButton::OnPointerRelease(bool inside) {
  // Calling an empty std::function would throw, so a button without a handler does nothing.
  if (inside && onClick) onClick();
}

}  // namespace tl
