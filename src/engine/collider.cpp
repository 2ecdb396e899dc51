/*
 * Places a box or mesh shape in the world through its object's matrix and answers how far it
 * extends and where a ray first meets it. Bounds carry the shape's points out to world space and
 * take their extremes. Rays go the other way, into local space, where the shape can be tested as
 * it was defined. The matrix is read afresh on each call, so the answers follow the object as it
 * moves.
 */
#include "engine/collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/object.h"

namespace tl {

namespace {

// The first point sets both corners, so the box is not stretched to the origin; a count of zero
// gives the default box there.
Bounds TransformedBounds(const glm::mat4& matrix, const glm::vec3* points, size_t count) {
  Bounds bounds;
  for (size_t i = 0; i < count; ++i) {
    glm::vec3 p = glm::vec3(matrix * glm::vec4(points[i], 1.0f));
    bounds.min = i == 0 ? p : glm::min(bounds.min, p);
    bounds.max = i == 0 ? p : glm::max(bounds.max, p);
  }
  return bounds;
}

// Slab test against an axis-aligned box; `direction` need not have unit length.
std::optional<float> RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 min, glm::vec3 max) {
  // Starting at zero cuts off the line behind the origin, so a ray that begins inside the box
  // reports 0.
  float enter = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces the division would fail; the ray misses unless its origin
    // already lies between them.
    if (direction[axis] == 0.0f) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
      continue;
    }
    float t0 = (min[axis] - origin[axis]) / direction[axis];
    float t1 = (max[axis] - origin[axis]) / direction[axis];
    // A negative direction reaches the max face first: origin 5, direction -1 and a box from -1 to
    // 1 give 6 and 4, swapped to 4 and 6.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  return enter;
}

// Ray against one triangle, either face; `direction` need not have unit length.
std::optional<float> RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b,
                                 glm::vec3 c) {
  glm::vec3 edge1 = b - a;
  glm::vec3 edge2 = c - a;
  glm::vec3 p = glm::cross(direction, edge2);
  float det = glm::dot(edge1, p);
  // Zero when the ray runs parallel to the triangle's plane or the triangle has no area.
  if (det == 0.0f) return std::nullopt;
  float inverse = 1.0f / det;
  glm::vec3 s = origin - a;
  float u = glm::dot(s, p) * inverse;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  glm::vec3 q = glm::cross(s, edge1);
  float v = glm::dot(direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  float t = glm::dot(edge2, q) * inverse;
  if (t < 0.0f) return std::nullopt;
  return t;
}

}  // namespace

Bounds Collider::WorldBounds() const {
  glm::mat4 world = object().WorldMatrix();
  if (shape == Shape::Mesh) {
    // Without vertices the bounds shrink to a point at the object's position, the translation
    // column of the matrix.
    if (!mesh || mesh->vertices.empty()) {
      glm::vec3 centre = glm::vec3(world[3]);
      return {centre, centre};
    }
    return TransformedBounds(world, mesh->vertices.data(), mesh->vertices.size());
  }
  glm::vec3 half = boxSize * 0.5f;
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Each bit of `i` picks the side on one axis: 5 (binary 101) is +x, -y, +z. All eight corners
    // are needed because a rotation can make any of them an extreme.
    glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corners[i] = boxCenter + half * sign;
  }
  return TransformedBounds(world, corners.data(), corners.size());
}

std::optional<float> Collider::Raycast(const Ray& ray) const {
  glm::mat4 world = object().WorldMatrix();
  float det = glm::determinant(world);
  if (!std::isfinite(det) || det == 0.0f) return std::nullopt;  // squashed flat: nothing to hit
  // In local space the ray keeps its parameter: local origin + t * local direction is the
  // world point at distance t, because the world direction has unit length.
  glm::mat4 toLocal = glm::inverse(world);
  glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  // A w of 0 keeps the translation out. The length must stay as it is: under a uniform scale of 2
  // it is 0.5, so a local gap of 1 gives t = 2, the world distance.
  glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));

  if (shape == Shape::Box) {
    // The absolute value keeps min below max for a negative size, which the parallel case in
    // RayBox relies on.
    glm::vec3 half = glm::abs(boxSize) * 0.5f;
    return RayBox(origin, direction, boxCenter - half, boxCenter + half);
  }
  if (!mesh) return std::nullopt;
  const auto& v = mesh->vertices;
  const auto& tri = mesh->triangles;
  std::optional<float> nearest;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Triangles that name a missing vertex are skipped, as the loop bound does with an incomplete
    // last triple.
    if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
    auto hit = RayTriangle(origin, direction, v[tri[i]], v[tri[i + 1]], v[tri[i + 2]]);
    if (hit && (!nearest || *hit < *nearest)) nearest = hit;
  }
  return nearest;
}

bool Collider::Active() const {
  // The removal test comes first because it also covers a collider without an object, for which
  // object() would dereference null.
  return !IsRemoved() && object().Shown();
}

}  // namespace tl
