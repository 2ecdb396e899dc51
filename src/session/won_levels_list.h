#pragma once

#include <set>
#include <string_view>

namespace tl {

// What one saved list of won levels holds.
struct WonLevelsList {
  // The level indices it names.
  std::set<int> levels;
  // True when it is in the game's form: level indices separated by commas, blanks around them
  // allowed; false when it holds anything else, a number that names no level among it.
  bool exact = true;
};

// Reads one `wonLevels` text. Past the game's form it still takes every whole number that names
// a level (`+2,3` and `2;3;4` hold 2, 3 and 4), a negative number or a fraction naming none.
WonLevelsList ReadWonLevelsList(std::string_view text);

}  // namespace tl
