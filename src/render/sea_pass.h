#pragma once

#include <glm/glm.hpp>

#include "render/gl_program.h"
#include "render/lighting.h"

namespace tl {

// The part of the sea plane to draw: a square of world x-z around the camera's view.
struct SeaArea {
  glm::vec2 centre{0.0f};
  float halfExtent = 0.0f;
  // The drawn sea fills the whole view, so nothing of the background shows.
  bool coversView = false;
};

// The height of the sea plane in the world, below the board plane (the sea shader uses it too).
inline constexpr float kSeaLevel = -0.05f;

// The sea area that covers what an orthographic camera sees of the sea plane; a zero extent
// when the camera looks along the plane and sees none of it. `cameraToWorld` is the camera's
// placement, `halfSize` its view half width and height in world units.
SeaArea SeaAreaInView(const glm::mat4& cameraToWorld, glm::vec2 halfSize);

// Draws the softly moving sea: a subdivided plane with slow vertex waves, blue-green, lighter at
// the wave tops, in facets like the islands.
class SeaPass {
 public:
  SeaPass();
  ~SeaPass();
  SeaPass(const SeaPass&) = delete;
  SeaPass& operator=(const SeaPass&) = delete;

  // Draws the sea over `area` at game time `time` seconds, writing depth.
  void Draw(const SeaArea& area, float time, const glm::mat4& viewProjection,
            const Lighting& lighting);

 private:
  GlProgram program_;
  GLint viewProjection_;
  GLint origin_;
  GLint spacing_;
  GLint time_;
  GLint toSun_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLsizei vertexCount_ = 0;
};

}  // namespace tl
