/*
 * Varies decoration pieces by random size, turn, mirroring and choice of children, completes rings
 * of turned copies, and moves objects at a steady velocity. The start hooks draw from the scene's
 * shared random generator, so changing the number or order of their draws changes what later users
 * of it get. Building a ring draws nothing.
 */
#include "presentation/decoration.h"

#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp);
}

}  // namespace

float YawDegrees(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // Passing x before z measures the angle from +z: a forward of (1, 0, 0) gives 90 degrees.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

void Prop::OnStart() {
  Object& self = object();
  if (minScale > 0.0f) self.localScale = glm::vec3(scene().random().Range(minScale, maxScale));
  if (randomAngle) self.localRotation = Yaw(static_cast<float>(scene().random().Range(0, 360)));
}

void RandomTile::OnStart() {
  Object& self = object();
  Random& random = scene().random();
  const bool flips[3] = {flipX, flipY, flipZ};
  for (int axis = 0; axis < 3; ++axis)
    if (flips[axis] && random.Range(0, 2) == 0) self.localScale[axis] *= -1.0f;

  // With nothing to pick from there is nothing to show; the children stay as they are.
  if (randomChild < 1 || self.ChildCount() == 0) return;
  for (const auto& child : self.children()) child->Hide();
  const int count = static_cast<int>(self.ChildCount());
  // Picks are independent and may repeat, so three picks can show fewer than three children.
  for (int32_t pick = 0; pick < randomChild; ++pick) self.ChildAt(random.Range(0, count)).Show();
}

void PropGenerator::Generate() {
  Object& self = object();
  // More than one child: the ring is already there. None: nothing to repeat.
  if (self.ChildCount() != 1) return;
  Object& piece = self.ChildAt(0);
  const float startYaw = YawDegrees(piece.WorldRotation());
  // A piece at 30 degrees gets copies at 90, 150, 210, 270 and 330.
  for (int k = 1; k <= 5; ++k) {
    Object& copy = scene().Copy(piece, &self);
    copy.localRotation = Yaw(startYaw + 60.0f * static_cast<float>(k));
  }
}

void Movement::OnFrame(float dt) {
  Object& self = object();
  self.SetWorldPosition(self.WorldPosition() + movementVector * dt);
}

}  // namespace tl
