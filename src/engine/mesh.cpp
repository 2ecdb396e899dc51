/*
 * Computes normals and extents from mesh data and tests axis-aligned boxes for overlap and
 * containment.
 */
#include "engine/mesh.h"

#include <glm/geometric.hpp>

namespace tl {

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes meet only if their ranges overlap on all three axes; one separated axis is enough to
  // part them.
  return glm::all(glm::lessThanEqual(min, other.max)) &&
         glm::all(glm::lessThanEqual(other.min, max));
}

bool Bounds::Contains(const glm::vec3& point) const {
  return glm::all(glm::lessThanEqual(min, point)) && glm::all(glm::lessThanEqual(point, max));
}

void Mesh::RecalculateNormals() {
  // Starting from zeros keeps a repeated call from adding to the old normals.
  normals.assign(vertices.size(), glm::vec3(0.0f));
  const size_t count = vertices.size();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= count || b >= count || c >= count) continue;
    // The cross product's length is twice the triangle's area, which weights larger faces more.
    glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (auto& normal : normals) {
    float length = glm::length(normal);
    // A vertex in no usable triangle, or whose faces cancel out, keeps a zero normal instead of
    // NaN.
    if (length > 0.0f) normal /= length;
  }
}

Bounds Mesh::ComputeBounds() const {
  if (vertices.empty()) return {};
  // Starting at a real vertex matters: x from 5 to 7 must not become 0 to 7.
  Bounds bounds{vertices.front(), vertices.front()};
  for (const auto& v : vertices) {
    bounds.min = glm::min(bounds.min, v);
    bounds.max = glm::max(bounds.max, v);
  }
  return bounds;
}

}  // namespace tl
