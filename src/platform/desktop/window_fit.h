#pragma once

#include <glm/glm.hpp>

namespace tl {

// A monitor's work area in screen coordinates: the desktop without panels and docks.
struct WorkArea {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};
};

// `wanted` shrunk, keeping its shape, until it fills at most `share` of the work area in each
// direction; never enlarged, never below one unit. An empty work area leaves `wanted` as it is.
glm::ivec2 FitWindowSize(glm::ivec2 wanted, const WorkArea& area, float share = 0.9f);

// Where a window of `size` stands centred in the work area (its top-left corner).
glm::ivec2 CentreWindow(glm::ivec2 size, const WorkArea& area);

}  // namespace tl
