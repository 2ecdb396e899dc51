#pragma once

#include <glm/glm.hpp>

namespace tl {

// Something drawn in screen space that takes the pointer before the world does (buttons, panels).
// The scene asks the shown ones, last in hierarchy order first, whether they catch a press.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // True when a press at `screenPoint` lands on this target.
  virtual bool CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const = 0;
  // The press was caught by this target.
  virtual void OnPointerPress() {}
  // The pointer came up after a press this target caught; `inside` tells whether over it.
  virtual void OnPointerRelease(bool inside) { (void)inside; }
};

}  // namespace tl
