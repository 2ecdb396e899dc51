#include "app/game_command.h"

#include <cstdlib>

#include "app/arguments.h"

namespace tl {

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  (void)out;
  Arguments flags(args, {"level", "data-dir", "seed"}, {"mute", "fullscreen"});
  flags.Integer("level", 0, 49);
  flags.Integer("seed", 0, 2147483647);
  if (!HasDisplay()) {
    err << "tidelands: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
           "the game needs a window\n";
    return 1;
  }
  err << "tidelands: this build has no window front end yet\n";
  return 1;
}

}  // namespace tl
