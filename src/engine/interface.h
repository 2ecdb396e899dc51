#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/display.h"
#include "engine/pointer_target.h"
#include "engine/text3d.h"

namespace tl {

// A rectangle in screen pixels, origin top-left, y down.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  // True for a point inside; the left and top edges belong to the rectangle, the others do not.
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h;
  }
  bool operator==(const PixelRect&) const = default;
};

// How reference pixels become screen pixels.
enum class UiScaleRule {
  Fit,     // the smaller of the width and height ratios: the whole reference screen stays visible
  Width,   // the width ratio
  Height,  // the height ratio
};

// The root of an interface tree: the screen size its layout is designed for and the scale rule.
// Interface elements without one above them use the defaults.
class UiCanvas : public ComponentOf<UiCanvas> {
 public:
  glm::vec2 referenceSize{1080.0f, 1920.0f};
  UiScaleRule rule = UiScaleRule::Fit;
  // The player's text size: every text of the game is set this many times its letter height, as
  // far as its rectangle holds it (never smaller than its own height).
  float textScale = 1.0f;

  // Screen pixels per reference pixel on a screen of `screenSize` pixels.
  float Scale(glm::vec2 screenSize) const;
};

// Where an interface element lies: a point of the parent rectangle (the nearest ancestor's
// `UiRect`, or the screen) given as fractions (`anchor`, x right, y down), a point of the element
// itself (`pivot`) placed on it, moved by `offset`. Sizes and offsets are in reference pixels.
class UiRect : public ComponentOf<UiRect> {
 public:
  glm::vec2 anchor{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f};
  // Covers the whole parent rectangle; anchor, pivot, offset and size are then unused.
  bool fillParent = false;

  // The element's rectangle in pixels on a screen of `screenSize` pixels.
  PixelRect ScreenRect(glm::vec2 screenSize) const;
  // Screen pixels per reference pixel for this element (from the canvas above it).
  float Scale(glm::vec2 screenSize) const;
};

// True when `component`'s object is shown and its `UiRect` holds `point` on a screen of
// `screenSize` pixels.
bool ShownAndInside(const Component& component, glm::vec2 point, glm::vec2 screenSize);

// A text drawn in its object's `UiRect`.
class UiText : public ComponentOf<UiText> {
 public:
  std::string text;
  // Letter height in reference pixels.
  float fontSize = 48.0f;
  glm::vec4 colour{1.0f};
  TextAlign alignment = TextAlign::Centre;
  // Breaks lines to fit the width of the rectangle.
  bool wrap = true;
  // Set in the bold face of the interface font.
  bool bold = false;
  // Set in the monospaced face, whose letters and digits never look alike: for level codes.
  bool monospace = false;
  // When not transparent, a rounded backing of this colour is drawn behind the set lines, so
  // the text reads over a busy picture; it stays while the letters alone are faded out.
  glm::vec4 backing{0.0f};
};

// A picture stretched over its object's `UiRect`, tinted by `colour`.
class UiImage : public ComponentOf<UiImage> {
 public:
  Sprite sprite;
  glm::vec4 colour{1.0f};
};

// A filled background over its object's `UiRect`. With `blocksPointer` it takes presses that land
// on it, so the world behind it gets none.
class UiPanel : public ComponentOf<UiPanel>, public PointerTarget {
 public:
  glm::vec4 colour{0.0f, 0.0f, 0.0f, 0.6f};
  bool blocksPointer = false;

  // True when it blocks the pointer, is shown and `screenPoint` lies in its rectangle.
  bool CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const override;
};

// A control over its object's `UiRect`: a press inside and a release inside call `onClick`.
class UiButton : public ComponentOf<UiButton>, public PointerTarget {
 public:
  std::function<void()> onClick;
  // The screen's main action: the keys' focus starts on it when its screen opens.
  bool mainAction = false;
  // Drawn dimmed: pressing it does nothing now, or only says why.
  bool dimmed = false;

  // True when the button is shown and `screenPoint` lies in its rectangle.
  bool CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const override;
  // Calls `onClick` when the pointer came up inside.
  void OnPointerRelease(bool inside) override;
};

}  // namespace tl
