#pragma once

#include <glm/glm.hpp>

namespace tl {

// The scene's light: one soft sun and an ambient that is lighter from the sky than the ground.
struct Lighting {
  // Unit vector toward the sun.
  glm::vec3 toSun = glm::normalize(glm::vec3(-0.45f, 1.0f, 0.6f));
  glm::vec3 sunColour{0.62f, 0.6f, 0.55f};
  glm::vec3 skyAmbient{0.56f, 0.6f, 0.66f};
  glm::vec3 groundAmbient{0.38f, 0.38f, 0.4f};
};

}  // namespace tl
