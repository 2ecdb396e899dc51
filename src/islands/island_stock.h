#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "rules/island_types.h"

namespace tl {

class HexTile;

// What an island asks of the palette it came from, so that the islands layer includes nothing of
// the session: the stock's type, its count, its cell, putting out the next island and showing a
// count.
class IslandStock : public Component {
 public:
  // Island type of the stock: one of the types a palette holds.
  rules::IslandType type = rules::IslandType::None;
  // Islands in stock besides the one on show; -1 when the island on show cannot be taken.
  int32_t remaining = 0;
  // The palette's own cell, found by the start handler.
  Ref<HexTile> hexTile;

  // Puts a new island of `type` on the palette's cell and counts it off the stock; does nothing
  // once the stock is spent (`remaining` -1).
  virtual void Instantiate() = 0;
  // Shows `count` on the counter.
  virtual void SetCount(int32_t count) = 0;
};

}  // namespace tl
