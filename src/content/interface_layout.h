#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "content/landscape_frame.h"
#include "engine/component.h"

namespace tl {

class Object;
class Scene;
class UiRect;

// The colours the interface's panels and buttons share.
inline constexpr glm::vec4 kUiPanelColour{0.06f, 0.15f, 0.23f, 1.0f};
inline constexpr glm::vec4 kUiButtonColour{0.98f, 0.76f, 0.28f, 1.0f};
inline constexpr glm::vec4 kUiButtonTextColour{0.12f, 0.12f, 0.14f, 1.0f};
// A button that would do nothing: a slate face that still stands out from its card, and a light
// label that stays readable on it.
inline constexpr glm::vec4 kUiDimmedButtonColour{0.22f, 0.28f, 0.33f, 1.0f};
inline constexpr glm::vec4 kUiDimmedButtonTextColour{0.78f, 0.8f, 0.82f, 1.0f};
// The backing of the notice line over the menus, lighter than the cards it stands over.
inline constexpr glm::vec4 kUiNoticeColour{0.26f, 0.33f, 0.4f, 1.0f};
// The see-through chips that texts over the sea stand on.
inline constexpr glm::vec4 kUiChipColour{0.04f, 0.12f, 0.19f, 0.62f};

// The least width and height of a control a finger presses, in reference pixels: on portrait
// screens (1080 wide) 48 CSS pixels on a 390-wide phone and 44 on a 360-wide one; on landscape
// ones (900 high) 48 CSS pixels on a 390-high phone and 44 on a 360-high one.
inline constexpr float kPortraitTouchSize = 136.0f;
inline constexpr float kLandscapeTouchSize = 112.0f;

// Where an interface element lies on one shape of screen: the fields of its `UiRect`, in
// reference pixels, and optionally the letter height of its text.
struct UiPlacement {
  glm::vec2 anchor{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f};
  // When above 0, the element's `UiText` takes this letter height.
  float fontSize = 0.0f;
  // Covers the whole parent rectangle instead.
  bool fillParent = false;
};

// The largest text size the player may choose, as a text scale.
inline constexpr float kLargestTextScale = 1.5f;

// `placement` with its offset and size grown `scale` times, its letter height kept (the text size
// grows the letters).
UiPlacement GrownForText(UiPlacement placement, float scale = kLargestTextScale);

// An element placed differently on portrait and landscape screens. `ScreenLayout` copies the
// placement of the current screen's shape into the element's `UiRect` (and `UiText`).
class ShapedRect : public ComponentOf<ShapedRect> {
 public:
  UiPlacement portrait;
  UiPlacement landscape;
  // Where the element lies at the largest text size, for one that makes room for larger text; at
  // the sizes between it lies in between, and at the smallest as above.
  std::optional<UiPlacement> portraitAtLargestText;
  std::optional<UiPlacement> landscapeAtLargestText;

  // Copies the placement for a landscape (`landscape` true) or portrait screen at the text scale
  // `textScale`.
  void Apply(bool landscape, float textScale = 1.0f) const;
};

// Lines up the shown children of its object one after another, across on portrait screens and
// down on landscape ones, `spacing` reference pixels apart, and sizes its own `UiRect` to hold
// them; hidden children take no room. A line across longer than `wrapAcrossAt` (when above 0)
// goes on in a new line below, each line centred. `ScreenLayout` runs it.
class UiStack : public ComponentOf<UiStack> {
 public:
  float spacing = 12.0f;
  bool acrossInPortrait = true;
  bool acrossInLandscape = false;
  float wrapAcrossAt = 0.0f;

  // Lines the children up for a landscape (`landscape` true) or portrait screen.
  void Apply(bool landscape) const;
};

// A rounded panel look: gives the object's `UiImage` a rounded-rectangle picture of the same
// shape as its rectangle, so the corners stay round when the picture is stretched over it.
// `ScreenLayout` keeps the picture in step with the rectangle.
class RoundedLook : public ComponentOf<RoundedLook> {
 public:
  // Corner radius in reference pixels.
  float radius = 24.0f;

  // Picks the picture for the rectangle's present size.
  void Apply() const;

 private:
  // The size the picture was last picked for, so an unchanged one costs nothing.
  mutable glm::vec2 pickedFor_{-1.0f};
};

// The name of the rounded-rectangle picture `size` reference pixels large with corners of
// `radius`: drawn at half that many pixels, which stays sharp when stretched back up.
std::string RoundedPictureName(glm::vec2 size, float radius);

// On the interface canvas: picks the reference screen for the current screen's shape (portrait or
// landscape) and, before every frame is drawn, applies every `ShapedRect` (at the canvas's text
// scale), `UiStack` and `RoundedLook` below it, hidden ones included, so panels opened later are
// already in place.
class ScreenLayout : public ComponentOf<ScreenLayout> {
 public:
  glm::vec2 portraitReference{1080.0f, 1920.0f};
  glm::vec2 landscapeReference = kLandscapeReference;

  void OnStart() override;
  void OnFrame(float dt) override;
  // Lays the interface out for a screen of `screenSize` pixels.
  void Apply(glm::vec2 screenSize) const;
};

// True for screens wider than they are tall.
bool IsLandscape(glm::vec2 screenSize);

// Gives `object` a `UiRect` placed by `portrait` on portrait screens and by `landscape` on
// landscape ones; it starts in the portrait place.
UiRect& PlaceShaped(Object& object, const UiPlacement& portrait, const UiPlacement& landscape);
// `placement` grown about its centre to at least `least` reference pixels each way.
UiPlacement GrownAbout(const UiPlacement& placement, float least);
// For a control whose look is smaller than a finger: places `button` over the look's place
// (`portrait`, `landscape`) grown to the touch size, so a press a little beside the look still
// counts, and returns its new child "Face", placed centred on it at the look's own size, to carry
// the look.
Object& PlaceTouchArea(Scene& scene, Object& button, const UiPlacement& portrait,
                       const UiPlacement& landscape);
// Lets `object`, placed by `PlaceShaped`, grow with the text size, its offset too: all of it at the
// largest text size, as `GrownForText` gives.
void GrowWithText(Object& object);
// Gives `object`, placed by `PlaceShaped`, the places it takes at the largest text size.
void MakeRoomForText(Object& object, const UiPlacement& portrait, const UiPlacement& landscape);
// Gives `object` a `UiRect` placed by `placement` on every screen.
UiRect& Place(Object& object, const UiPlacement& placement);
// Gives `object` a rounded background picture tinted `colour`, with corners of `radius`
// reference pixels.
void AddRoundedLook(Object& object, glm::vec4 colour, float radius);

}  // namespace tl
