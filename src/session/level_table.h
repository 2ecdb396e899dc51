#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/level.h"

namespace tl {

// Number of levels in the game, addressed by index 0 to kLevelCount - 1.
constexpr int kLevelCount = 50;
// One level: a cell code per board position ("0" for sea) and the five requirement amounts
// (0 for none).
struct LevelData {
  std::array<std::string, rules::kBoardCellCount> cells;
  std::array<int32_t, rules::kTotalCount> requirements = {};
};

using rules::IsLockedCode;
using rules::IsStockCode;

// All levels in index order, freshly built from the compiled-in designs on every call.
std::vector<LevelData> LevelTable();

// The designed level of index `index` (0 to 49) as a level value, titled "Level N", with its
// kept winning list as its known win.
rules::Level StoredLevel(int index);

}  // namespace tl
