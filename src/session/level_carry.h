#pragma once

#include <vector>

#include "engine/component.h"
#include "rules/move.h"

namespace tl {

// What the level in progress carries across the screen reload of an undo or redo: its moves,
// the moves still to redo and the level clock. It stands on an object kept on reload and is
// taken (and removed) by the next level start.
class LevelCarry : public ComponentOf<LevelCarry> {
 public:
  // The level the history belongs to.
  int levelNb = 0;
  std::vector<rules::Move> done;
  std::vector<rules::Move> undone;
  // Seconds on the level clock.
  float timer = 0.0f;
};

}  // namespace tl
