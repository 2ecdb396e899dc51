#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands screenshot --level N --out F.png [--size WxH] [--time T]`: starts level N headless,
// lets T seconds of game time pass and writes what the game shows as a PNG.
int RunScreenshot(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tl
