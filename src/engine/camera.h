#pragma once

#include <glm/glm.hpp>

#include "engine/collider.h"
#include "engine/component.h"

namespace tl {

// An orthographic camera looking along its object's forward axis (-z in local space, +y up).
// The view fits `size` world units from the screen centre to its top edge.
class Camera : public ComponentOf<Camera> {
 public:
  float size = 5.0f;
  float nearPlane = 0.1f;
  float farPlane = 200.0f;
  glm::vec4 background{0.2f, 0.5f, 0.7f, 1.0f};
  // On a screen too narrow to show this many world units from the centre to each side edge at
  // `size`, the view widens, keeping its shape, until they fit; 0 never widens.
  float minHalfWidth = 0.0f;
  // On a screen wider than it is tall the view shows this share of `size` from the centre to the
  // top edge: below 1 it comes nearer, where the scene is short and wide.
  float landscapeZoom = 1.0f;
  // On a screen taller than it is wide the view shows this many times as much: above 1 it steps
  // back, making room for a taller interface.
  float portraitZoom = 1.0f;

  // Half the visible height in world units on a screen of `screenSize` pixels: `size` (times
  // `landscapeZoom` on a landscape screen), or more where `minHalfWidth` asks for it (times
  // `portraitZoom` on a portrait one).
  float HalfHeight(glm::vec2 screenSize) const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(glm::vec2 screenSize) const;
  // The ray from the near plane through the screen point (pixels, origin top-left, y down).
  Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
  // The screen point (pixels, origin top-left, y down) where a world point is drawn.
  glm::vec2 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
};

}  // namespace tl
