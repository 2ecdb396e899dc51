#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/ref.h"
#include "islands/drop_preview.h"

namespace tl {

class HexGrid;
class HexTile;
class Island;
class Object;
class Text3D;

// While the player holds an island, shows what letting go would do: over a free cell, the gain
// the drop would bring ("+2") on that cell and the totals it would give; over an occupied cell or
// off the board, a "no" mark, which over an occupied cell takes the island's place. It only reads
// the board and moves its own marks (and hides the held island's look under the "no"); the rules
// core works out the drop.
class DropHint : public ComponentOf<DropHint> {
 public:
  // The board whose held island is watched.
  Ref<HexGrid> hexGrid;
  // The mark standing on the cell under the held island, with the gain as its text below it.
  Ref<Object> gainMark;
  Ref<Text3D> gainText;
  // The "no" mark that takes the held island's place.
  Ref<Object> noMark;

  void OnFrame(float dt) override;

  // While the held island is over a free cell: the five totals the drop there would give.
  const std::optional<DropOutcome>& pending() const { return pending_; }
  // The cell the pending outcome is for, or null.
  const HexTile* target() const;

 private:
  // Hides the marks, shows the look of the island the "no" stood for, forgets the outcome.
  void Clear();
  // Shows or hides the look of `island`, remembering which one was hidden.
  void ShowLook(Island* island, bool shown);

  std::optional<DropOutcome> pending_;
  Ref<Island> held_;
  Ref<HexTile> target_;
  // The island count the outcome was worked out for: an island sent back changes the board.
  size_t islandCount_ = 0;
  // The island whose look the "no" mark hides.
  Ref<Island> hidden_;
};

}  // namespace tl
