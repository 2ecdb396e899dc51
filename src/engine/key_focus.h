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
  float ringGap = 6.0f;
  float ringWidth = 10.0f;
  // True while the keys may rest on the world instead of a control; none: never.
  std::function<bool()> worldInPlay;

  // The controls the keys can reach, in reading order: the shown buttons and fields that a press
  // at their middle would reach (not covered by a menu or a panel above them).
  std::vector<Component*> Reachable() const;
  // The control the keys act on, or null while they rest on the world.
  Component* Focused() const;
  // True from a key until the pointer is next used: the ring shows.
  bool ShowingKeys() const { return showing_; }

  // A key was used: the ring shows, and a focus whose control went starts again.
  void KeyUsed();
  // Moves to the reachable control nearest `direction` on the screen; true when it moved. The
  // key that found the focus gone only shows where it starts, as Tab's does.
  bool Step(ScreenDirection direction);
  // Moves to the next control in order (the previous one with `back`), passing by the world
  // while it is in play; wraps around.
  void Tab(bool back);
  // Presses the focused control as a tap on it would; false when none is focused.
  bool PressFocused();
  // Rests the keys on the world.
  void FocusWorld() { focused_ = {}; }

  // Hides the ring once the pointer was used (resting the keys on the world while it is in
  // play); while it shows, starts the focus again when its
  // control went or a new screen's main action came, and keeps the ring around the focus.
  void OnFrame(float dt) override;

 private:
  // True when the focus is as it may stay: a reachable control, or the world in play.
  bool Valid() const;
  // A focus that is not valid starts again: on a field that has the keyboard, else on the main
  // action, else on the first reachable control; on the world while it is in play.
  void Restart();
  // Starts the focus again when it is not valid, and on a main action that has just become
  // reachable (its screen opened).
  void Follow();
  // The first of `reachable` that is its screen's main action, or null.
  static Component* MainAction(const std::vector<Component*>& reachable);
  void PlaceRing();

  Ref<Component> focused_;
  // The main action reachable when last looked, to see a new one come.
  Ref<Component> lastMain_;
  // The last key started the focus anew rather than finding it in place.
  bool startedByKey_ = false;
  bool showing_ = false;
  glm::vec2 pointerSeen_{0.0f};
  bool pointerDownSeen_ = false;
};

}  // namespace tl
