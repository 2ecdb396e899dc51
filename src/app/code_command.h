#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands code --level N` prints the stored level's code; `tidelands code --show C [--json]`
// prints the level a code holds, as the eval command reads a board (73 cell codes and a `req`
// line) or as JSON with its cells, requirements, stock and code. A bad code is a UsageError.
int RunCode(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
