#include "app/game_command.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/arguments.h"
#include "app/game_keys.h"
#include "app/message_line.h"
#include "content/game_screen.h"
#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "platform/desktop/quit_signals.h"
#include "platform/desktop/window_game.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {

namespace {

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Saved progress and analytics go to the data folder; without one the game plays from memory.
// Temporary files that interrupted saves left there go at the start.
void UseDataFolder(Scene& scene, std::filesystem::path folder, const WarningCallback& warn) {
  if (folder.empty()) {
    warn("no data folder is known (set HOME or use --data-dir); progress will not be saved");
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) warn("cannot make the data folder " + folder.string() + ": " + error.message());
  auto preferences = OpenSavedProgress(folder, warn);
  preferences->RemoveStaleTemporaries();
  scene.SetPreferences(std::move(preferences));
  scene.SetAnalytics(std::make_unique<JsonLinesAnalytics>(folder / kAnalyticsFileName, warn));
}

}  // namespace

int RunGame(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  (void)out;
  Arguments flags(args, {"level", "data-dir", "seed"}, {"mute", "fullscreen"});
  const std::optional<int> level = flags.Integer("level", 0, 49);
  const std::optional<int> seed = flags.Integer("seed", 0, 2147483647);
  const std::optional<std::filesystem::path> dataDir = flags.Path("data-dir");
  if (!HasDisplay()) {
    err << "tidelands: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
           "the game needs a window\n";
    return 1;
  }

  // A quit signal ends the game as closing its window does.
  QuitSignals quitSignals;
  Scene scene;
  const WarningCallback warn = WarningLines(&err);
  // Every warning about the saved data reaches the player, the level start's among them.
  scene.log().SetWarningSink(warn);
  UseDataFolder(scene, dataDir.value_or(DefaultDataDir()), warn);
  if (level) scene.preferences().SetInt(kLevelNbKey, *level);
  // Each launch draws differently (music start, rock pieces, fireworks) unless a seed is given;
  // the headless commands keep the fixed default seed, so their output stays reproducible.
  scene.random().Seed(seed ? static_cast<uint64_t>(*seed) : ClockSeed());
  scene.SetBuilder(BuildGameScreen);
  scene.Build();

  WindowOptions options;
  options.fullscreen = flags.Has("fullscreen");
  options.mute = flags.Has("mute");
  UseGameKeys(scene, options);
  // A quit signal ends the game as the menu's Quit does.
  options.quitRequested = [&quitSignals, menuQuit = std::move(options.quitRequested)] {
    return quitSignals.received() != 0 || (menuQuit && menuQuit());
  };
  return RunWindow(scene, options, err);
}

}  // namespace tl
