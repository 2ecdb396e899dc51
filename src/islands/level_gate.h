#pragma once

#include "engine/component.h"

namespace tl {

// What islands ask of the level controller, so that the islands layer includes nothing of the
// session: whether the player may press islands, and the check that ends every evaluation pass.
class LevelGate : public Component {
 public:
  // The player may press islands: from the level start until the level end.
  bool canClick = false;

  // Compares the board's totals with the level's requirements and may start the level end.
  virtual void CheckRequirements() = 0;
};

}  // namespace tl
