#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands code --level N` prints the stored level's code; `tidelands code --show C [--json]`
// prints the level a code holds, as the eval command reads a board (73 cell codes and a `req`
// line) or as JSON with its cells, requirements, stock and code; `tidelands code --make
// [--file F]` reads a level in that form from `in` (or F) and prints its code. A bad code, board
// or file, or a level that cannot be played, is a UsageError.
int RunCode(std::span<const std::string> args, std::istream& in, std::ostream& out);

}  // namespace tl
