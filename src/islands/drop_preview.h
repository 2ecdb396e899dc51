#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/island_types.h"

namespace tl {

class HexGrid;
class HexTile;
class Island;

// What dropping a held island on a free cell would give, by the rules core.
struct DropOutcome {
  // The five totals (village, crops, lodge, fisher, mine) of the board after the drop.
  std::array<int64_t, rules::kTotalCount> totals{};
  // The sum of those totals less the sum of the totals of the board as it stands with the island
  // held; below 0 when the drop would cost more than it brings.
  int64_t gain = 0;
};

// The outcome of dropping `held` on the free board cell `target`, worked out by the rules core on
// a snapshot of `grid`'s board; the scene is not touched.
DropOutcome PreviewDrop(const HexGrid& grid, const Island& held, const HexTile& target);

// The gain as the cell shows it: "+2", "+0", "-1".
std::string GainText(int64_t gain);

}  // namespace tl
