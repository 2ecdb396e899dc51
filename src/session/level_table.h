#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move.h"

namespace tl {

// Number of levels in the game, addressed by index 0 to kLevelCount - 1.
constexpr int kLevelCount = 50;
// Number of cells on the board; a level names one code per board position.
using rules::kBoardCells;
// Number of requirement totals: village, crops, lodge, fisher, mine, in that order.
constexpr int kRequirementCount = 5;

// One level: a cell code per board position ("0" for sea) and the five requirement amounts as
// decimal text ("0" for none).
struct LevelData {
  std::array<std::string, kBoardCells> cells;
  std::array<std::string, kRequirementCount> requirements;
};

// True for a cell code that adds one island of its type to the palettes' stock instead of
// placing it ("PS").
bool IsStockCode(std::string_view code);

// True for a cell code whose island is placed locked: the city always, any other type with an
// upper-case "L" as its second character.
bool IsLockedCode(std::string_view code);

// All levels in index order, freshly built from the compiled-in designs on every call.
std::vector<LevelData> LevelTable();

}  // namespace tl
