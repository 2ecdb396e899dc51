#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class DropHint;
class MainActivity;

// On the requirements panel: keeps each goal pill in step with the totals. A pill shows the
// collected total, or while a held island is over a free cell the total that drop would give
// (tinted by whether it rises or falls), and turns to its done look, a tick on a green chip,
// once the total it shows reaches its requirement.
class GoalPills : public ComponentOf<GoalPills> {
 public:
  Ref<MainActivity> level;
  // The hint that knows the pending drop's totals; the pills show the collected ones without it.
  Ref<DropHint> dropHint;
  // The chip's tint while the goal is open (the content sets the chip's own), and once it is met.
  glm::vec4 openColour{0.04f, 0.12f, 0.19f, 0.62f};
  glm::vec4 doneColour{0.10f, 0.45f, 0.24f, 0.9f};
  // The number's colour while it shows the collected total, and while the pending drop would
  // make it rise or fall.
  glm::vec4 plainNumber{1.0f};
  // Each stays apart from the plain white in lightness as well, and readable on the chip.
  glm::vec4 risingNumber{0.55f, 0.86f, 0.49f, 1.0f};
  glm::vec4 fallingNumber{1.0f, 0.69f, 0.63f, 1.0f};

  void OnFrame(float dt) override;
};

}  // namespace tl
