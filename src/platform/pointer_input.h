#pragma once

#include <glm/glm.hpp>

namespace tl {

class Scene;

// Feeds pointer events from a window into the scene, turning window coordinates (the cursor's
// screen coordinates, origin top-left) into framebuffer pixels, the scene's screen space. The mouse
// and any touch source use the same path with their own pointer numbers.
class PointerInput {
 public:
  // The pointer number of the mouse; touch sources number their fingers from 1.
  static constexpr int kMouse = 0;

  explicit PointerInput(Scene& scene) : scene_(scene) {}

  // The window's size in screen coordinates and its framebuffer's in pixels, as of now.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 framebufferSize);
  // `windowPoint` in framebuffer pixels; unchanged while either size is empty.
  glm::vec2 ToFramebuffer(glm::dvec2 windowPoint) const;

  // Queue a press, a move or a release of pointer `pointerId` at `windowPoint`.
  void Down(int pointerId, glm::dvec2 windowPoint);
  void Move(int pointerId, glm::dvec2 windowPoint);
  void Up(int pointerId, glm::dvec2 windowPoint);

 private:
  Scene& scene_;
  glm::ivec2 windowSize_{0};
  glm::ivec2 framebufferSize_{0};
};

}  // namespace tl
