#include "content/interface_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// Pictures larger than this on a side are drawn at half the reference size.
constexpr float kFullSizePicture = 512.0f;

}  // namespace

// A square screen counts as portrait.
bool IsLandscape(glm::vec2 screenSize) {
  return screenSize.x > screenSize.y;
}

UiRect& PlaceShaped(Object& object, const UiPlacement& portrait, const UiPlacement& landscape) {
  UiRect& rect = object.Add<UiRect>();
  auto& shaped = object.Add<ShapedRect>();
  shaped.portrait = portrait;
  shaped.landscape = landscape;
  // Fills the rectangle right away, because `AddRoundedLook` reads its size during building. A
  // `UiText` added afterwards gets its letter height from the next layout pass.
  shaped.Apply(false);
  return rect;
}

void MakeRoomForText(Object& object, const UiPlacement& portrait, const UiPlacement& landscape) {
  if (ShapedRect* shaped = object.Get<ShapedRect>()) {
    shaped->portraitAtLargestText = portrait;
    shaped->landscapeAtLargestText = landscape;
  }
}

void GrowWithText(Object& object) {
  if (const ShapedRect* shaped = object.Get<ShapedRect>())
    MakeRoomForText(object, GrownForText(shaped->portrait), GrownForText(shaped->landscape));
}

UiRect& Place(Object& object, const UiPlacement& placement) {
  return PlaceShaped(object, placement, placement);
}

UiPlacement GrownAbout(const UiPlacement& placement, float least) {
  UiPlacement grown = placement;
  // For example, size 190 x 88 with pivot (1, 0), offset (-40, 24) and `least` 136 becomes 190 x
  // 136 with offset (-40, 0): the middle stays 68 below the anchor.
  grown.size = glm::max(placement.size, glm::vec2(least));
  // The centre lies (0.5 - pivot) * size from the pivot point: keep it where it was.
  grown.offset += (glm::vec2(0.5f) - placement.pivot) * (placement.size - grown.size);
  return grown;
}

Object& PlaceTouchArea(Scene& scene, Object& button, const UiPlacement& portrait,
                       const UiPlacement& landscape) {
  PlaceShaped(button, GrownAbout(portrait, kPortraitTouchSize),
              GrownAbout(landscape, kLandscapeTouchSize));
  // A see-through panel: the area itself is not drawn, only its face.
  button.Add<UiPanel>().colour = glm::vec4(0.0f);
  Object& face = scene.Create("Face", &button);
  auto centred = [](const UiPlacement& look) {
    return UiPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, look.size, look.fontSize};
  };
  PlaceShaped(face, centred(portrait), centred(landscape));
  return face;
}

void AddRoundedLook(Object& object, glm::vec4 colour, float radius) {
  auto& image = object.Add<UiImage>();
  image.colour = colour;
  object.Add<RoundedLook>().radius = radius;
  // Place the object first, or no picture is picked here. `pickedFor_` stays untouched, so the
  // first layout pass picks again from the measured rectangle.
  if (const UiRect* rect = object.Get<UiRect>())
    image.sprite = Sprite{RoundedPictureName(rect->size, radius)};
}

UiPlacement GrownForText(UiPlacement placement, float scale) {
  placement.offset *= scale;
  placement.size *= scale;
  return placement;
}

void ShapedRect::Apply(bool landscape, float textScale) const {
  UiPlacement placement = landscape ? this->landscape : portrait;
  const std::optional<UiPlacement>& largest =
      landscape ? landscapeAtLargestText : portraitAtLargestText;
  const float share = std::clamp((textScale - 1.0f) / (kLargestTextScale - 1.0f), 0.0f, 1.0f);
  if (largest && share > 0.0f) {
    placement.offset = glm::mix(placement.offset, largest->offset, share);
    placement.size = glm::mix(placement.size, largest->size, share);
  }
  if (UiRect* rect = object().Get<UiRect>()) {
    rect->anchor = placement.anchor;
    rect->pivot = placement.pivot;
    rect->offset = placement.offset;
    rect->size = placement.size;
    rect->fillParent = placement.fillParent;
  }
  if (UiText* text = object().Get<UiText>(); text && placement.fontSize > 0.0f)
    text->fontSize = placement.fontSize;
}

void UiStack::Apply(bool landscape) const {
  const bool across = landscape ? acrossInLandscape : acrossInPortrait;
  const float wrap = across ? wrapAcrossAt : 0.0f;
  // The children in lines: where each line starts among them, its length and its breadth.
  struct Line {
    size_t first;
    float length;
    float breadth;
  };
  std::vector<UiRect*> rects;
  std::vector<Line> lines;
  for (const auto& child : object().children()) {
    if (!child->shownSelf()) continue;
    UiRect* rect = child->Get<UiRect>();
    if (!rect || rect->fillParent) continue;
    const float length = across ? rect->size.x : rect->size.y;
    const float breadth = across ? rect->size.y : rect->size.x;
    if (lines.empty() || (wrap > 0.0f && lines.back().length + spacing + length > wrap)) {
      lines.push_back({rects.size(), length, breadth});
    } else {
      lines.back().length += spacing + length;
      lines.back().breadth = std::max(lines.back().breadth, breadth);
    }
    rects.push_back(rect);
  }
  float longest = 0.0f;
  for (const Line& line : lines) longest = std::max(longest, line.length);
  float down = 0.0f;
  for (size_t n = 0; n < lines.size(); ++n) {
    const size_t end = n + 1 < lines.size() ? lines[n + 1].first : rects.size();
    float along = lines.size() > 1 ? 0.5f * (longest - lines[n].length) : 0.0f;
    for (size_t k = lines[n].first; k < end; ++k) {
      UiRect& rect = *rects[k];
      rect.anchor = glm::vec2(0.0f);
      rect.pivot = glm::vec2(0.0f);
      rect.offset = across ? glm::vec2(along, down) : glm::vec2(0.0f, along);
      along += (across ? rect.size.x : rect.size.y) + spacing;
    }
    down += lines[n].breadth + spacing;
  }
  float breadth = 0.0f;
  for (size_t n = 0; n < lines.size(); ++n) breadth += (n > 0 ? spacing : 0.0f) + lines[n].breadth;
  if (UiRect* own = object().Get<UiRect>())
    own->size = across ? glm::vec2(longest, breadth) : glm::vec2(breadth, longest);
}

// A 900 x 540 panel with radius 48 gives "rounded_450x270_24", while a 202 x 92 one with radius 26
// keeps its full numbers. Sides and radius are rounded and never fall below 1.
std::string RoundedPictureName(glm::vec2 size, float radius) {
  const float share = std::max(size.x, size.y) > kFullSizePicture ? 0.5f : 1.0f;
  auto whole = [share](float v) { return std::to_string(std::max(1L, std::lround(v * share))); };
  return "rounded_" + whole(size.x) + "x" + whole(size.y) + "_" + whole(radius);
}

void RoundedLook::Apply() const {
  UiImage* image = object().Get<UiImage>();
  const UiRect* rect = object().Get<UiRect>();
  if (!image || !rect) return;
  const glm::vec2 screen = scene().screenSize();
  const PixelRect pixels = rect->ScreenRect(screen);
  // Dividing the pixels by the scale gives reference pixels, also for a rectangle that fills its
  // parent, whose `size` field does not tell its extent. The floor keeps a zero scale from
  // dividing by zero.
  const float scale = std::max(rect->Scale(screen), 1e-6f);
  const glm::vec2 size = glm::vec2(pixels.w, pixels.h) / scale;
  if (size == pickedFor_ && !image->sprite.name.empty()) return;
  pickedFor_ = size;
  image->sprite.name = RoundedPictureName(size, radius);
}

void ScreenLayout::OnStart() {
  Apply(scene().screenSize());
}

// Running on each frame lets a resized screen or a newly shown or hidden stack child take effect
// without any notification.
void ScreenLayout::OnFrame(float) {
  Apply(scene().screenSize());
}

void ScreenLayout::Apply(glm::vec2 screenSize) const {
  const bool landscape = IsLandscape(screenSize);
  UiCanvas* canvas = object().Get<UiCanvas>();
  if (canvas) canvas->referenceSize = landscape ? landscapeReference : portraitReference;
  const float textScale = canvas ? canvas->textScale : 1.0f;
  for (const ShapedRect* shaped : object().GetInChildren<ShapedRect>(true))
    shaped->Apply(landscape, textScale);
  for (const UiStack* stack : object().GetInChildren<UiStack>(true)) stack->Apply(landscape);
  for (const RoundedLook* look : object().GetInChildren<RoundedLook>(true)) look->Apply();
}

}  // namespace tl
