#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands screenshot --level N --out F.png [--size WxH] [--moves …] [--time T]`: starts level N
// headless, plays the moves as `play` does (and the level end to its panel, if they win), runs on
// until at least T seconds of game time have passed and writes what the game shows as a PNG: to
// a regular file (new, replaced atomically, or where a symbolic link leads) or, for `--out -`,
// to standard output. Any other target is refused before the game is played.
int RunScreenshot(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tl
