#include "transport/cart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

namespace {

// A part turns its heading towards its target by at most this many radians per second.
constexpr float kSteeringRate = 5.0f;
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Shorter vectors count as no direction at all.
constexpr float kTiny = 1e-6f;

// Turns `object` to look along `direction` with world up kept up; a zero or vertical direction
// names no such turn and leaves the rotation as it is.
void LookAlong(Object& object, glm::vec3 direction) {
  const float length = glm::length(direction);
  if (length < kTiny) return;
  direction /= length;
  if (glm::length(glm::cross(direction, kUp)) < kTiny) return;
  object.SetWorldRotation(glm::quatLookAtLH(direction, kUp));
}

// `position` moved straight towards `target` by at most `maxStep`, never past it.
glm::vec3 MoveTowards(const glm::vec3& position, const glm::vec3& target, float maxStep) {
  const glm::vec3 offset = target - position;
  const float distance = glm::length(offset);
  if (distance <= maxStep || distance < kTiny) return target;
  return position + offset * (maxStep / distance);
}

}  // namespace

void FacePoint(Object& object, const glm::vec3& target) {
  LookAlong(object, target - object.WorldPosition());
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
  const float currentLength = glm::length(current);
  const float targetLength = glm::length(target);
  if (currentLength < kTiny) return targetLength < kTiny ? kForward : target / targetLength;
  const glm::vec3 from = current / currentLength;
  if (targetLength < kTiny) return from;
  const glm::vec3 to = target / targetLength;
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians) return to;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < kTiny) {
    // Facing straight away: any turn about a perpendicular axis is a shortest one.
    axis = glm::cross(from, kUp);
    if (glm::length(axis) < kTiny) axis = glm::cross(from, glm::vec3(1.0f, 0.0f, 0.0f));
  }
  return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * from);
}

void StartCartParts(Object& cart, const SharedIslands& route, Island* sender) {
  for (const char* name : {"Wagon", "Horse"})
    if (Object* part = cart.Child(name))
      if (Cart* mover = part->Get<Cart>()) mover->Initialize(route, sender);
}

void Cart::Initialize(SharedIslands _path, Island* _startIsland) {
  path = std::move(_path);
  startIsland = _startIsland;
  index = 0;
  nextIsland = path && !path->empty() ? path->front() : Ref<Island>();
  if (Island* next = nextIsland.get()) FacePoint(object(), next->object().WorldPosition());
}

void Cart::Regenerate() {
  Island* sender = startIsland.get();
  if (!sender || !sender->cartObject) return;
  Object& copy = scene().Copy(*sender->cartObject);
  copy.SetWorldPosition(object().WorldPosition());
  StartCartParts(copy, path, sender);
}

void Cart::OnFrame(float dt) {
  Island* next = nextIsland.get();
  if (!next) return;
  const Object* centre = next->object().Child("Center");
  if (!centre) return;
  Object& self = object();
  const glm::vec3 target = centre->WorldPosition();
  const glm::vec3 position = self.WorldPosition();
  const glm::vec3 forward = self.WorldRotation() * kForward;
  LookAlong(self, RotateTowards(forward, target - position, kSteeringRate * dt));
  self.SetWorldPosition(MoveTowards(position, target, speed * dt));
}

void Cart::OnTriggerEnter(Collider& other) {
  const Object& touched = other.object();
  if (touched.name().find("Center") == std::string::npos || !path || path->empty()) return;
  const Island* island = touched.GetInParent<Island>();
  if (!island || island != nextIsland.get()) return;
  if (index >= 0 && static_cast<size_t>(index) + 1 < path->size()) {
    index += 1;
    nextIsland = (*path)[static_cast<size_t>(index)];
    return;
  }
  if (!destroy) return;
  // The part's parent is the whole cart; a part standing alone at the top removes only itself.
  Object& self = object();
  Object* cart = self.parent();
  scene().Remove(cart && cart->parent() ? *cart : self);
}

}  // namespace tl
