#pragma once

#include <vector>

#include "engine/component.h"
#include "session/move_text.h"

namespace tl {

// The carried level number of a level that is not a stored one.
inline constexpr int kOtherCarry = -1;

// What the level in progress carries across the screen reload of an undo or redo: its moves,
// the moves still to redo and the level clock. It stands on an object kept on reload and is
// taken (and removed) by the next level start.
class LevelCarry : public ComponentOf<LevelCarry> {
 public:
  // The level the history belongs to: a stored level's index, or `kOtherCarry` for the level
  // played instead of one.
  int levelNb = 0;
  std::vector<Move> done;
  std::vector<Move> undone;
  // Seconds on the level clock.
  float timer = 0.0f;
};

}  // namespace tl
