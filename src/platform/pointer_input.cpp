/*
 * Scales each pointer position by the ratio of framebuffer to window size, then hands it to the
 * scene with its pointer number.
 */
#include "platform/pointer_input.h"

#include "engine/scene.h"

namespace tl {

void PointerInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
  windowSize_ = windowSize;
  framebufferSize_ = framebufferSize;
}

glm::vec2 PointerInput::ToFramebuffer(glm::dvec2 windowPoint) const {
  // Both sizes start at zero, so this also covers events that arrive before the first SetSizes.
  if (windowSize_.x <= 0 || windowSize_.y <= 0 || framebufferSize_.x <= 0 ||
      framebufferSize_.y <= 0)
    return glm::vec2(windowPoint);
  // High-density screens give more framebuffer pixels than screen coordinates.
  glm::dvec2 ratio = glm::dvec2(framebufferSize_) / glm::dvec2(windowSize_);
  // A 400x300 window with an 800x600 framebuffer has ratio 2, so (100, 50) becomes (200, 100).
  return glm::vec2(windowPoint * ratio);
}

void PointerInput::Down(int pointerId, glm::dvec2 windowPoint) {
  scene_.PointerDown(ToFramebuffer(windowPoint), pointerId);
}

void PointerInput::Move(int pointerId, glm::dvec2 windowPoint) {
  scene_.PointerMove(ToFramebuffer(windowPoint), pointerId);
}

void PointerInput::Up(int pointerId, glm::dvec2 windowPoint) {
  scene_.PointerUp(ToFramebuffer(windowPoint), pointerId);
}

}  // namespace tl
