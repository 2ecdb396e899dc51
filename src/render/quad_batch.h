#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl_program.h"

namespace tl {

// How a batch of quads samples its texture and meets what is drawn below.
struct QuadState {
  // The texture, or 0 for quads of their plain colours (cheaper: nothing is sampled).
  GLuint texture = 0;
  // The texture holds coverage in its red channel only (glyph atlases).
  bool coverageOnly = false;
  // Texture coordinates are given in texels and divided by this size; (1, 1) for 0..1 coordinates.
  glm::vec2 textureSize{1.0f};
  // The quads cover what is below them (their colours are fully opaque): drawn without blending.
  bool opaque = false;
  bool operator==(const QuadState&) const = default;
};

// Collects textured, coloured quads and draws them in as few calls as the state allows: a change
// of texture sends what was collected so far.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts drawing with `transform` from quad coordinates to clip space.
  void Begin(const glm::mat4& transform);
  // Sets the state of the quads that follow.
  void SetState(const QuadState& state);
  // Adds a quad; corners go round the quad (top-left, top-right, bottom-right, bottom-left of its
  // picture), each with its texture coordinate and colour.
  void Add(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4 (&colours)[4]);
  // Adds a quad of one colour.
  void Add(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& colour);
  // Adds a screen-aligned rectangle from `min` to `max` at depth 0 with texture box uvMin-uvMax.
  void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4& colour);
  // Draws what was collected.
  void Flush();
  // Draw calls made since the counter was last reset.
  int drawCalls() const { return drawCalls_; }
  // Starts counting draw calls from zero.
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
  };

  GlProgram program_;
  GlProgram plainProgram_;
  GLint transformUniform_;
  GLint plainTransformUniform_;
  GLint textureSize_;
  GLint coverageOnly_;
  GLint sampler_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizeiptr bufferCapacity_ = 0;
  QuadState state_;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace tl
