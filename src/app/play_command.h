#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands play --level N --moves "path>37;60>46;undo" [--data-dir DIR] [--json]`: plays the
// moves on level index N through the game's pointer input, headless, and prints the board, whether
// the level ended, the saved level, the moves made, undo and redo state, the saved moves in
// progress and the analytics events (one JSON line with --json, else a short summary). With a data
// folder its saved moves of level N are replayed first and the outcome is saved there. Bad
// arguments and moves that cannot be made are UsageErrors; nothing is printed or saved then;
// warnings go to `err`.
int RunPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tl
