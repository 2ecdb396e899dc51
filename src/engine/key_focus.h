#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/screen_step.h"

namespace tl {

class Object;

// The control the keys act on: one of the buttons and text fields a press could reach now, or
// the world (the board in play) when the keys may rest there. A ring is drawn around the control
// from the first key on until the pointer is used again. When the control goes (its screen
// closed or another one covers it) the focus starts again on the new screen's main action.
class KeyFocus : public ComponentOf<KeyFocus> {
 public:
  // The ring: an object filling the canvas whose children, four at a time, are its bands from
  // the outermost in (each child an edge with a `UiRect` and a `UiPanel`); hidden while no
  // control shows focus.
  Ref<Object> ring;
  // Reference pixels between a control and the ring, and the width of each band.
  float ringGap = 8.0f;
  float ringWidth = 8.0f;
  // True while the keys may rest on the world instead of a control; none: never.
  std::function<bool()> worldInPlay;

  // The controls the keys can reach, in the order they were built: the shown buttons and fields
  // that a press at their middle would reach (not covered by a menu or a panel above them).
  std::vector<Component*> Reachable() const;
  // The control the keys act on, or null while they rest on the world.
  Component* Focused() const;
  // True from a key until the pointer is next used: the ring shows.
  bool ShowingKeys() const { return showing_; }

  // A key was used: the ring shows, and a focus whose control went starts again.
  void KeyUsed();
  // Moves to the reachable control nearest `direction` on the screen; true when it moved.
  bool Step(ScreenDirection direction);
  // Moves to the next control in order (the previous one with `back`), passing by the world
  // while it is in play; wraps around.
  void Tab(bool back);
  // Presses the focused control as a tap on it would; false when none is focused.
  bool PressFocused();
  // Rests the keys on the world.
  void FocusWorld() { focused_ = {}; }
  // Focuses `control` (one of `Reachable`).
  void Focus(Component& control) { focused_ = &control; }

  // Hides the ring once the pointer was used, starts the focus again when its control went and
  // keeps the ring around the focused control.
  void OnFrame(float dt) override;

 private:
  // True when the focus is as it may stay: a reachable control, or the world in play.
  bool Valid() const;
  // A focus that is not valid starts again: on a field that has the keyboard, else on the main
  // action, else on the first reachable control; on the world while it is in play.
  void Restart();
  void PlaceRing();

  Ref<Component> focused_;
  bool showing_ = false;
  glm::vec2 pointerSeen_{0.0f};
  bool pointerDownSeen_ = false;
};

}  // namespace tl
