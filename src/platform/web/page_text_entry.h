#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/interface.h"
#include "engine/ref.h"

namespace tl {

class Scene;
class UiTextField;

// The page's own input laid over the game's text field while it is shown, so a phone's keyboard,
// its paste menu and a desktop browser's keys all work as in any page. What is typed there
// becomes the field's text; Enter submits it.
class PageTextEntry {
 public:
  explicit PageTextEntry(Scene& scene) : scene_(scene) {}

  // After a frame: puts the input over the shown field (screen pixels over `density` CSS pixels,
  // from the canvas's corner at `canvasOrigin`) and trades text and focus with it, or hides it
  // when no field is shown.
  void Follow(glm::vec2 density, glm::dvec2 canvasOrigin);
  // True while the page's input has the keyboard: its keys are its own, not the game's.
  bool HasKeyboard() const;

 private:
  // The field of the present game screen, found again after a reload.
  UiTextField* Field();
  void Hide();

  Scene& scene_;
  Ref<UiTextField> field_;
  bool shown_ = false;
  bool fieldFocused_ = false;
  std::string value_;
  PixelRect placed_;
};

}  // namespace tl
