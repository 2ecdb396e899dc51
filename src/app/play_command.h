#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands play --level N --moves "path>37;60>46" [--json]`: plays the moves on level index N
// through the game's pointer input, headless, and prints the board, whether the level ended, the
// saved level, the moves made and the analytics events (one JSON line with --json, else a short
// summary). Bad arguments and moves that cannot be made are UsageErrors; nothing is printed then.
int RunPlay(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
