#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class Object;
class Scene;
class UiCanvas;

// Keeps the main camera aimed so the board and the palettes sit well on the screen: on a
// portrait screen it looks at `portraitFocus`, leaving room above the board for the interface
// strip; on a landscape screen it frames the board and the palette column as large as the room
// between the side columns allows (`FrameLandscape`), setting the camera's `landscapeZoom`. The
// camera stays `distance` back along its view direction. On a portrait screen at a larger text
// size it steps back and looks a little further up, so the grown label and goals above the board
// keep clear of it.
class CameraFraming : public ComponentOf<CameraFraming> {
 public:
  glm::vec3 portraitFocus{0.0f};
  float distance = 40.0f;
  // The interface canvas whose text scale the portrait framing follows; none keeps the framing
  // of the smallest text.
  Ref<UiCanvas> canvas;

  // Aims the camera for the screen it starts on.
  void OnStart() override;
  // Follows a change of the screen's shape (a turned phone, a resized window).
  void OnFrame(float dt) override;
  // Places the camera object for a screen of `screenSize` pixels.
  void Aim(glm::vec2 screenSize);
};

// Makes the object "Main Camera" at the root: an orthographic camera on the +z side of the board,
// tilted down toward the board (screen up is world -z, screen right world +x), with the opening
// zoom `PanZoom` and the framing `CameraFraming`. On narrow phones the view widens so the board
// keeps its full width.
Object& BuildCamera(Scene& scene);

}  // namespace tl
