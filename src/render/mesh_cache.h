#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/mesh.h"

namespace tl {

// A mesh's data on the GPU: interleaved positions, normals and colours with its triangle list,
// bound in a vertex array that also reads per-instance placement from an instance buffer.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  // The middle and half the size of the mesh's bounds in its own space, to order meshes by
  // distance.
  glm::vec3 centre{0.0f};
  glm::vec3 halfSize{0.0f};
};

// Uploads each shared mesh once and keeps its buffers while the mesh lives.
class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of `mesh`, uploaded on first use; null for a mesh with nothing to draw.
  const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes no one holds any more.
  void Sweep();
  // How many meshes have buffers.
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static GpuMesh Upload(const Mesh& mesh, std::vector<float>& vertices,
                        std::vector<uint32_t>& indices);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<float> vertexScratch_;
  std::vector<uint32_t> indexScratch_;
};

}  // namespace tl
