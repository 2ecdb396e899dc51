// The game in a browser page: reads the page's address for its options, opens the game on the
// canvas once the saved progress is read, and tells the page when it cannot run.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/preferences.h"
#include "platform/web/save_folder.h"
#include "platform/web/web_game.h"
#include "rules/level_generator.h"

namespace {

std::unique_ptr<tl::WebGame>& Game() {
  static std::unique_ptr<tl::WebGame> game;
  return game;
}

// The level from `?level=N` (0 to 49, as the desktop's --level), -1 when absent or not one.
// clang-format off
EM_JS(int, LevelFromAddress, (), {
  const text = new URLSearchParams(location.search).get("level");
  if (text === null) return -1;
  const level = text.length > 0 && text.length <= 2 ? Number(text) : NaN;
  if (!(Number.isInteger(level) && level >= 0 && level <= 49)) {
    console.warn("Tidelands: ?level wants a level number from 0 to 49, not", text);
    return -1;
  }
  return level;
});
// clang-format on

// The text of `?code=C`, empty when absent; the game reads and checks it.
// clang-format off
EM_JS(char*, CodeFromAddress, (), {
  const text = new URLSearchParams(location.search).get("code");
  return allocateUTF8(text === null ? "" : text.slice(0, 1000));
});
// clang-format on

// The language the page chose before loading the game, "en" when it chose none.
// clang-format off
EM_JS(char*, LanguageFromPage, (), {
  return allocateUTF8(Module["tidelandsLanguage"] || "en");
});
// clang-format on

// clang-format off
EM_JS(int, MuteFromAddress, (), { return new URLSearchParams(location.search).has("mute") ? 1 : 0; });
// clang-format on

// Hands the page one sentence to show instead of the game.
// clang-format off
EM_JS(void, ShowProblem, (const char* sentence), {
  if (Module["tidelandsFailed"]) Module["tidelandsFailed"](UTF8ToString(sentence));
});
// clang-format on

// clang-format off
EM_JS(void, TellPageStarted, (), {
  if (Module["tidelandsStarted"]) Module["tidelandsStarted"]();
});
// clang-format on

}  // namespace

// The game's state as JSON, for the page and its tests; empty before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidelands_status() {
  static std::string text;
  text = Game() ? Game()->StatusJson() : "";
  return text.c_str();
}

// The code of the level the generator makes from the seed (given as its high and low 32 bits)
// and the difficulty (0 easy to 3 expert), so the page's tests can hold it against the desktop's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidelands_generate(uint32_t seedHigh, uint32_t seedLow,
                                                               int difficulty) {
  static std::string code;
  const uint64_t seed = (static_cast<uint64_t>(seedHigh) << 32) | seedLow;
  code = difficulty >= 0 && difficulty <= 3
             ? tl::rules::GenerateLevel(seed, static_cast<tl::rules::Difficulty>(difficulty)).code
             : "";
  return code.c_str();
}

// An action of the page's screen-reader mirror (see tl::MirrorAction) with its value.
extern "C" EMSCRIPTEN_KEEPALIVE void tidelands_mirror(int action, int value) {
  if (Game() && action >= 0 && action <= static_cast<int>(tl::MirrorAction::Totals))
    Game()->OnMirror(static_cast<tl::MirrorAction>(action), value);
}

int main() {
  tl::WebOptions options;
  options.level = LevelFromAddress();
  options.mute = MuteFromAddress() != 0;
  char* language = LanguageFromPage();
  options.language = language;
  free(language);
  char* code = CodeFromAddress();
  options.code = code;
  free(code);
  std::string why;
  Game() = tl::WebGame::Open("#canvas", options, why);
  if (!Game()) {
    ShowProblem(("Tidelands cannot start: " + why + ".").c_str());
    return 1;
  }
  tl::OpenSaveFolder(tl::kPreferencesFileName, [](const std::string& problem) {
    if (!problem.empty())
      emscripten_log(EM_LOG_WARN, "Tidelands: %s; progress will not be kept", problem.c_str());
    Game()->Start(problem.empty() ? tl::kSaveFolder : "");
    TellPageStarted();
  });
  return 0;
}
