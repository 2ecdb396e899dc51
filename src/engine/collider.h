#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/mesh.h"

namespace tl {

// A ray in world space; `direction` has unit length.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A physics shape on an object: a box or a triangle mesh in the object's local space. Colliders
// of hidden objects take no part in rays or contacts. A trigger reports contacts but never takes
// the pointer.
class Collider : public ComponentOf<Collider> {
 public:
  enum class Shape { Box, Mesh };

  Shape shape = Shape::Box;
  // Box centre and size in local space.
  glm::vec3 boxCenter{0.0f};
  glm::vec3 boxSize{1.0f};
  // Mesh shape, shared between colliders.
  std::shared_ptr<const Mesh> mesh;
  bool isTrigger = false;

  // The world-space box around the shape as the object stands now.
  Bounds WorldBounds() const;
  // Distance along `ray` to the first point where it meets the shape, if it does.
  std::optional<float> Raycast(const Ray& ray) const;
  // True when the collider takes part in rays and contacts (its object is shown).
  bool Active() const;
};

}  // namespace tl
