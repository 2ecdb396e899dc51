#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

// The landscape reference screen the interface is laid out on, in reference pixels.
inline constexpr glm::vec2 kLandscapeReference{1600.0f, 900.0f};
// On landscape screens the interface stands in a column this wide at the left edge (reference
// pixels): the level label and the goals at its top, Hint and Pause at its foot, and the tutorial
// and level-complete cards over it while they are open. The board and the palette column share
// the rest of the screen, this far from its edges.
inline constexpr float kLandscapeColumnWidth = 600.0f;
inline constexpr float kRoomMargin = 16.0f;

// An orthographic view: half the visible height in world units and the point it looks at.
struct LandscapeView {
  float halfHeight = 1.0f;
  glm::vec3 focus{0.0f};
};

// The view of a camera turned by `rotation` that shows the board and the palette column as large
// as the room right of the interface column of a landscape screen of `screenSize` pixels allows,
// centred in that room.
LandscapeView FrameLandscape(glm::vec2 screenSize, const glm::quat& rotation);

}  // namespace tl
