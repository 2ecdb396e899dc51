#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "islands/island.h"

namespace tl {

class Collider;
class Object;

// A moving part of a cart ("Wagon" or "Horse"): steers from island to island along the route it
// was given, advancing each time it touches the "Center" of the island it heads for, and removes
// the whole cart when it reaches the route's last island.
class Cart : public ComponentOf<Cart> {
 public:
  // The route, shared with the sender as it was when the cart left.
  SharedIslands path;
  // Position in `path` of `nextIsland`.
  int32_t index = 0;
  // The island the part is heading for.
  Ref<Island> nextIsland;
  // The island that sent the cart.
  Ref<Island> startIsland;
  // Travel speed in world units per second.
  float speed = 1.0f;
  // Whether reaching the last island of `path` removes the whole cart.
  bool destroy = true;

  // Starts the part on `_path` (sent by `_startIsland`), heading for its first island.
  void Initialize(SharedIslands _path, Island* _startIsland);
  // Sends a fresh cart of the same route from where this part stands; no cargo, not listed.
  void Regenerate();

  // Turns the part towards the "Center" of `nextIsland` and slides it there.
  void OnFrame(float dt) override;
  // Advances along the route on touching the "Center" of `nextIsland`; at the end, removes the
  // cart when `destroy` is set.
  void OnTriggerEnter(Collider& other) override;
};

// Starts both moving parts of `cart` ("Wagon", then "Horse") on `route`, sent by `sender`.
void StartCartParts(Object& cart, const SharedIslands& route, Island* sender);

// Turns `object` so its forward axis (+z) points at `target`, world up kept up; an object standing
// on the target or straight below or above it keeps its rotation.
void FacePoint(Object& object, const glm::vec3& target);

// `current` turned towards `target` by at most `maxRadians`, with unit length; a zero `target`
// leaves the direction as it is.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians);

}  // namespace tl
