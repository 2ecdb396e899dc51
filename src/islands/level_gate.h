#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/component.h"

namespace tl {

class HexTile;

// What islands ask of the level controller, so that the islands layer includes nothing of the
// session: whether the player may press islands, the check that ends every evaluation pass, and
// where each completed drag is recorded.
class LevelGate : public Component {
 public:
  // The player may press islands: from the level start until the level end.
  bool canClick = false;

  // Compares the board's totals with the level's requirements and may start the level end.
  virtual void CheckRequirements() = 0;
  // The board position (0 to 72) of `tile`, or nothing for a cell that is not on the board.
  virtual std::optional<int> BoardPosition(const HexTile* tile) const = 0;
  // Records a completed drag from a board position or a palette type to a position, or back to
  // the palette when `to` is empty.
  virtual void RecordDrag(std::variant<int, std::string> from, std::optional<int> to) = 0;
};

}  // namespace tl
