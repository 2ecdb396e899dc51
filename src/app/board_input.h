#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "rules/board_geometry.h"

namespace tl {

// A board as `tidelands eval` reads it: 73 cell codes in board order and the five requirements.
struct BoardInput {
  std::array<std::string, rules::kBoardCellCount> cells;
  // Village, crops, lodge, fisher, mine; 0 each when the input has no `req` line.
  std::array<int32_t, rules::kTotalCount> requirements = {};
};

// Reads 73 cell codes (comma or whitespace separated; "0" sea, or a type letter with an optional
// state letter) and at most one line `req v,c,l,f,m`. Throws UsageError naming what is wrong,
// including a failing read; stops reading at a 74th code or a line too long for any board, so
// memory stays small whatever the input.
BoardInput ReadBoardInput(std::istream& in);

}  // namespace tl
