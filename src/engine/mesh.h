#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

// Axis-aligned box, the bounds of meshes and colliders.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  // True when the two boxes share at least a point (touching faces count).
  bool Intersects(const Bounds& other) const;
  bool Contains(const glm::vec3& point) const;
};

// Triangle mesh data: positions, triangle vertex numbers, texture coordinates, normals and
// optional per-vertex colours. Shared between displays and colliders as a const value.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colours;

  // Sets one normal per vertex: the normalised sum of the face normals of its triangles
  // (counter-clockwise seen from the front is the front face).
  void RecalculateNormals();
  // The box around all vertices; an empty box at the origin for a mesh without vertices.
  Bounds ComputeBounds() const;
};

}  // namespace tl
