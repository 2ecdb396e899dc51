#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "render/gl_program.h"
#include "render/lighting.h"
#include "render/mesh_cache.h"

namespace tl {

// One mesh to draw this frame: its GPU copy, placement and tint (material colour).
struct MeshItem {
  const GpuMesh* gpu = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};
  // Distance from the camera along its view, for drawing see-through meshes far to near.
  float depth = 0.0f;
  // The placement turns the mesh inside out (an odd number of negative scales).
  bool mirrored = false;
};

// Draws meshes flat-shaded with vertex colours times tint under the scene light, instanced:
// every run of the same mesh is one draw call.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Draws the opaque items (reordered by mesh) with depth writes, then the see-through ones far
  // to near, blended, without depth writes and showing only their front faces.
  void Draw(std::vector<MeshItem>& opaque, std::vector<MeshItem>& seeThrough,
            const glm::mat4& viewProjection, const Lighting& lighting);

 private:
  void DrawRuns(const std::vector<MeshItem>& items, GLsizei firstInstance, bool oneByOne);

  GlProgram program_;
  GLint viewProjection_;
  GLint toSun_;
  GLint sunColour_;
  GLint skyAmbient_;
  GLint groundAmbient_;
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  std::vector<float> instances_;
};

}  // namespace tl
