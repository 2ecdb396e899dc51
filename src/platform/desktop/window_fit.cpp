/*
 * Works out a window's size and then its position within a monitor's work area.
 */
#include "platform/desktop/window_fit.h"

#include <algorithm>
#include <cmath>

namespace tl {

glm::ivec2 FitWindowSize(glm::ivec2 wanted, const WorkArea& area, float share) {
  if (area.size.x <= 0 || area.size.y <= 0 || wanted.x <= 0 || wanted.y <= 0) return wanted;
  glm::vec2 room = glm::vec2(area.size) * share;
  // For 540x960 in a 1920x1000 area at 0.9, room is 1728x900, scale 0.9375 and the result 506x900.
  float scale = std::min(
      {1.0f, room.x / static_cast<float>(wanted.x), room.y / static_cast<float>(wanted.y)});
  glm::vec2 fitted = glm::floor(glm::vec2(wanted) * scale);
  return glm::max(glm::ivec2(fitted), glm::ivec2(1));
}

glm::ivec2 CentreWindow(glm::ivec2 size, const WorkArea& area) {
  return area.origin + (area.size - size) / 2;
}

}  // namespace tl
