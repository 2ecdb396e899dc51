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
  // Distance from the camera along its view, to draw solid meshes near to far (taken at the
  // nearest corner of the mesh's bounds) and see-through ones far to near (at the middle).
  float depth = 0.0f;
  // The placement turns the mesh inside out (an odd number of negative scales).
  bool mirrored = false;
};

// A run of solid items that share one mesh and one facing, drawn in one instanced call.
struct MeshRun {
  size_t begin = 0;
  size_t end = 0;
  // The run's mean depth: runs are drawn nearest first.
  float depth = 0.0f;
};

// Sorts solid `items` into runs of one mesh and facing, each near to far, and fills `runs` in
// drawing order: the nearest runs first, so the depth test rejects what they hide before it is
// shaded.
void OrderSolidMeshes(std::vector<MeshItem>& items, std::vector<MeshRun>& runs);

// Draws meshes flat-shaded with vertex colours times tint under the scene light, instanced:
// every run of the same mesh is one draw call.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Draws the front faces of the opaque items (reordered into runs) with depth writes, then
  // those of the see-through ones far to near, blended, without depth writes. Returns the number
  // of draw calls made.
  int Draw(std::vector<MeshItem>& opaque, std::vector<MeshItem>& seeThrough,
           const glm::mat4& viewProjection, const Lighting& lighting);

 private:
  void PutInstance(const MeshItem& item);
  void DrawInstances(const GpuMesh& gpu, GLsizei first, GLsizei count);

  GlProgram program_;
  GLint viewProjection_;
  GLint toSun_;
  GLint sunColour_;
  GLint skyAmbient_;
  GLint groundAmbient_;
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  std::vector<float> instances_;
  std::vector<MeshRun> runs_;
};

}  // namespace tl
