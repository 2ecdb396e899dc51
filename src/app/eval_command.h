#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands eval < board.txt`: builds the board on the game screen, runs the level start and its
// evaluation pass, and prints the report as one JSON line.
int RunEval(std::span<const std::string> args, std::istream& in, std::ostream& out);

}  // namespace tl
