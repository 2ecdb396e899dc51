#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "rules/island_types.h"
#include "rules/move.h"

namespace tl {

class HexTile;
class Island;

// What islands ask of the level controller, so that the islands layer includes nothing of the
// session: whether the player may press islands, the check that ends every evaluation pass, and
// where each completed drag is recorded.
class LevelGate : public Component {
 public:
  // The player may press islands: from the level start until the level end.
  bool canClick = false;

  // Compares `totals`, the evaluation's, with the level's requirements and may start the level
  // end.
  virtual void CheckRequirements(const std::array<int32_t, rules::kTotalCount>& totals) = 0;
  // The board position (0 to 72) of `tile`, or nothing for a cell that is not on the board.
  virtual std::optional<int> BoardPosition(const HexTile* tile) const = 0;
  // Hands the move a completed drag of `held` made to the level session, which shows it on the
  // board once its state has taken it; false when the state did not take it.
  virtual bool RecordDrag(const rules::Move& move, Island& held) = 0;
};

}  // namespace tl
