#include "render/mesh_cache.h"

#include <cstring>

#include "render/mesh_layout.h"

namespace tl {
namespace {

// The normal of the triangle a, b, c (counter-clockwise is the front), or up when degenerate.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float length = glm::length(n);
  return length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

void PutVertex(std::vector<float>& out, const glm::vec3& p, const glm::vec3& n,
               const glm::vec4& colour) {
  out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  // The colour goes in as four normalised bytes packed into the place of one float.
  glm::u8vec4 packed(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
  float slot;
  std::memcpy(&slot, &packed, sizeof slot);
  out.push_back(slot);
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto found = entries_.find(mesh.get());
  if (found != entries_.end()) {
    if (!found->second.mesh.expired())
      return found->second.gpu.indexCount > 0 ? &found->second.gpu : nullptr;
    // A new mesh at the address of one that is gone.
    Free(found->second.gpu);
    entries_.erase(found);
  }
  Entry entry{mesh, Upload(*mesh, vertexScratch_, indexScratch_)};
  auto& stored = entries_[mesh.get()] = entry;
  return stored.gpu.indexCount > 0 ? &stored.gpu : nullptr;
}

void MeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GpuMesh MeshCache::Upload(const Mesh& mesh, std::vector<float>& vertices,
                          std::vector<uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  const size_t count = mesh.vertices.size();
  const bool hasNormals = mesh.normals.size() == count;
  const bool hasColours = mesh.colours.size() == count;
  // Triangles naming a vertex that does not exist are dropped rather than read past the end.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a >= count || b >= count || c >= count) continue;
    if (hasNormals) {
      indices.insert(indices.end(), {a, b, c});
    } else {
      // Without normals each triangle gets its own corners and its face normal: flat shading.
      glm::vec3 n = FaceNormal(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c]);
      for (uint32_t v : {a, b, c}) {
        indices.push_back(static_cast<uint32_t>(vertices.size() / kMeshVertexFloats));
        PutVertex(vertices, mesh.vertices[v], n, hasColours ? mesh.colours[v] : glm::vec4(1.0f));
      }
    }
  }
  if (hasNormals)
    for (size_t v = 0; v < count; ++v)
      PutVertex(vertices, mesh.vertices[v], mesh.normals[v],
                hasColours ? mesh.colours[v] : glm::vec4(1.0f));

  GpuMesh gpu;
  if (indices.empty()) return gpu;
  const Bounds bounds = mesh.ComputeBounds();
  gpu.centre = bounds.Center();
  gpu.halfSize = bounds.Size() * 0.5f;
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  BindMeshVertexAttributes();
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  return gpu;
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = GpuMesh{};
}

}  // namespace tl
