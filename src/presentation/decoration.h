#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class Collider;
class Object;

// A decoration piece: takes a random size and a random turn when it starts, so no two copies of
// an island look quite alike. The rules keep lists of these pieces and switch them by side.
class Prop : public ComponentOf<Prop> {
 public:
  // Smallest size factor; 0 or less keeps the configured scale.
  float minScale = 0.0f;
  // Largest size factor.
  float maxScale = 0.0f;
  // Turns the piece by a random whole number of degrees about the vertical axis.
  bool randomAngle = false;

  // Draws the size (if `minScale` > 0), then the turn (if `randomAngle`).
  void OnStart() override;
};

// Mirrors its object at random along the chosen axes and shows a random pick of its children.
class RandomTile : public ComponentOf<RandomTile> {
 public:
  // How many random picks of a child to show; 0 or less leaves the children as they are.
  int32_t randomChild = 0;
  bool flipX = false;
  bool flipY = false;
  bool flipZ = false;

  // Draws one sign per flagged axis (X, Y, Z), then hides all children and shows the picks.
  void OnStart() override;
};

// Turns the single child of its object into a ring of six copies 60° apart, piece k facing side k
// when the child faces side 0.
class PropGenerator : public ComponentOf<PropGenerator> {
 public:
  // Adds five turned copies of the only child; does nothing once the ring is there.
  void Generate();
};

// The decoration hook an island calls while it takes its look; it holds its settings and does no
// work.
class DecoGenerator : public ComponentOf<DecoGenerator> {
 public:
  Ref<Object> decoObjectsTransform;
  Ref<Object> decoTransform;
  std::vector<Ref<Object>> decoObjects;
  Ref<Collider> triangleCollider;
  int32_t min = 0;
  int32_t max = 3;

  // Does nothing.
  void Generate() {}
};

// Moves its object at a constant world velocity every frame.
class Movement : public ComponentOf<Movement> {
 public:
  // World units per second.
  glm::vec3 movementVector{0.0f};

  // Adds `movementVector` × `dt` to the world position.
  void OnFrame(float dt) override;
};

// The turn of `rotation` about the vertical axis, in degrees (-180..180]: the heading of its
// forward axis (+z) seen from above.
float YawDegrees(const glm::quat& rotation);

}  // namespace tl
