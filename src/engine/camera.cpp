#include "engine/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object.h"

namespace tl {

namespace {

float Aspect(glm::vec2 screenSize) {
  return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
  // The camera's own scale does not stretch the view.
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), object().WorldPosition()) *
                        glm::mat4_cast(glm::normalize(object().WorldRotation()));
  return glm::inverse(placement);
}

float Camera::HalfHeight(glm::vec2 screenSize) const {
  const float aspect = Aspect(screenSize);
  if (aspect > 1.0f) return std::max(size * landscapeZoom, minHalfWidth / aspect);
  return std::max(size, minHalfWidth / aspect) * portraitZoom;
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
  const float halfHeight = HalfHeight(screenSize);
  const float halfWidth = halfHeight * Aspect(screenSize);
  return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

// Pixel (0, 0) maps to x = -1, y = 1. Only the origin varies with the pixel; the direction is the
// same across the screen, as the view has no perspective.
Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  glm::vec2 extent = glm::max(screenSize, glm::vec2(1.0f));
  float x = screenPoint.x / extent.x * 2.0f - 1.0f;
  float y = 1.0f - screenPoint.y / extent.y * 2.0f;
  glm::quat rotation = glm::normalize(object().WorldRotation());
  const float halfHeight = HalfHeight(screenSize);
  glm::vec3 local(x * halfHeight * Aspect(screenSize), y * halfHeight, -nearPlane);
  Ray ray;
  ray.origin = object().WorldPosition() + rotation * local;
  ray.direction = glm::normalize(rotation * glm::vec3(0.0f, 0.0f, -1.0f));
  return ray;
}

// Reverses the mapping of `ScreenPointToRay`. Depth is dropped, so points behind the camera or off
// screen also get coordinates.
glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  glm::vec3 local =
      glm::inverse(glm::normalize(object().WorldRotation())) * (world - object().WorldPosition());
  const float halfHeight = HalfHeight(screenSize);
  float x = local.x / (halfHeight * Aspect(screenSize));
  float y = local.y / halfHeight;
  return {(x + 1.0f) * 0.5f * screenSize.x, (1.0f - y) * 0.5f * screenSize.y};
}

}  // namespace tl
