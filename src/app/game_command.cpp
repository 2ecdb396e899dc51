#include "app/game_command.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/arguments.h"
#include "app/message_line.h"
#include "app/size_argument.h"
#include "platform/desktop/desktop_game.h"

namespace tl {

int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  (void)out;
  Arguments flags(args, {"level", "data-dir", "seed", "code", "size"}, {"mute", "fullscreen"});
  DesktopGameOptions options;
  options.level = flags.Integer("level", 0, 49);
  if (const std::optional<int> seed = flags.Integer("seed", 0, 2147483647))
    options.seed = static_cast<uint64_t>(*seed);
  options.dataDir = flags.Path("data-dir");
  options.code = flags.Value("code");
  options.mute = flags.Has("mute");
  options.fullscreen = flags.Has("fullscreen");
  if (const std::optional<std::string> size = flags.Value("size")) options.size = ParseSize(*size);
  options.warn = WarningLines(&err);
  return RunDesktopGame(options, err);
}

}  // namespace tl
