#include "app/game_command.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/arguments.h"
#include "app/message_line.h"
#include "app/size_argument.h"
#include "engine/languages.h"
#include "platform/desktop/desktop_game.h"

namespace tl {

int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  (void)out;
  Arguments flags(args, {"level", "data-dir", "seed", "code", "size", "lang"},
                  {"mute", "fullscreen"});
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
  if (const std::optional<std::string> lang = flags.Value("lang")) {
    options.language = *lang;
    if (!FindLanguage(*lang)) {
      std::string known;
      for (const Language& language : Languages())
        known += (known.empty() ? "" : ", ") + std::string(language.code);
      options.warn("--lang: the game has no language '" + *lang + "' (it has " + known +
                   "), so it is in English");
      options.language = "en";
    }
  }
  return RunDesktopGame(options, err);
}

}  // namespace tl
