#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands [--level N] [--data-dir DIR] [--seed S] [--mute] [--fullscreen]`: plays in a window.
int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tl
