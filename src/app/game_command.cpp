/*
 * Translates the game's flags into desktop options and returns the window game's exit status.
 */
#include "app/game_command.h"

#include <cstdint>
#include <optional>

#include "app/arguments.h"
#include "app/message_line.h"
#include "platform/desktop/desktop_game.h"

namespace tl {

int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  (void)out;
  Arguments flags(args, {"level", "data-dir", "seed"}, {"mute", "fullscreen"});
  DesktopGameOptions options;
  options.level = flags.Integer("level", 0, 49);
  // An absent seed leaves the option at its default. The range stops at the largest 32-bit int,
  // narrower than the seeds that ParseSeed accepts for the generate command.
  if (const std::optional<int> seed = flags.Integer("seed", 0, 2147483647))
    options.seed = static_cast<uint64_t>(*seed);
  options.dataDir = flags.Path("data-dir");
  options.mute = flags.Has("mute");
  options.fullscreen = flags.Has("fullscreen");
  options.warn = WarningLines(&err);
  return RunDesktopGame(options, err);
}

}  // namespace tl
