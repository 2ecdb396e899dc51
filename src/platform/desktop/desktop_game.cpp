#include "platform/desktop/desktop_game.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/game_start.h"
#include "engine/languages.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "platform/desktop/quit_signals.h"
#include "platform/game_host.h"
#include "session/game_menus.h"
#include "session/level_table.h"
#include "session/window_placement.h"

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

// The data folder, made when missing; empty (with a warning) when none is known, so the game
// plays from memory.
std::filesystem::path DataFolder(std::filesystem::path folder, const WarningCallback& warn) {
  if (folder.empty()) {
    warn("no data folder is known (set HOME or use --data-dir); progress will not be saved");
    return folder;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) warn("cannot make the data folder " + folder.string() + ": " + error.message());
  return folder;
}

}  // namespace

void UseGameKeys(Scene& scene, WindowOptions& options) {
  options.onEscape = [&scene] { return PressGameKey(scene, GameKey::Escape); };
  options.onUndo = [&scene](bool redo) {
    PressGameKey(scene, redo ? GameKey::Redo : GameKey::Undo);
  };
  options.onGameKey = [&scene](GameKey key) { return PressGameKey(scene, key); };
  // Found again only after a reload replaced the menus, not searched for every frame.
  auto menus = std::make_shared<Ref<GameMenus>>();
  options.quitRequested = [&scene, menus] {
    if (!*menus) *menus = scene.FindSingle<GameMenus>();
    const GameMenus* live = menus->get();
    return live && live->QuitChosen();
  };
}

void KeepWindowPlacement(Scene& scene, WindowOptions& options) {
  const WindowPlacement saved = ReadWindowPlacement(scene.preferences());
  const bool sizeAsked = options.size.has_value();
  if (!sizeAsked) options.size = saved.size;
  options.fullscreen = options.fullscreen || saved.fullscreen;
  options.onClosing = [&scene, saved, sizeAsked](const GameWindow& window) {
    // A window left as the saved data opens it writes nothing.
    const glm::ivec2 size = window.windowedSize();
    const bool sameSize =
        saved.size ? *saved.size == size : !sizeAsked && window.openedSize() == size;
    if (sameSize && window.fullscreen() == saved.fullscreen) return;
    WriteWindowPlacement(scene.preferences(), {size, window.fullscreen()});
    scene.preferences().Save();
  };
}

int RunDesktopGame(const DesktopGameOptions& options, std::ostream& err) {
  if (!HasDisplay()) {
    err << "tidelands: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
           "the game needs a window\n";
    return 1;
  }
  // A quit signal ends the game as closing its window does.
  QuitSignals quitSignals;
  Scene scene;
  GameStart start;
  start.warn = options.warn;
  start.dataFolder = DataFolder(options.dataDir.value_or(DefaultDataDir()), start.warn);
  start.analyticsFile = true;
  start.clearStaleTemporaries = true;
  if (options.level) start.level = StoredLevel(*options.level);
  // Each launch draws differently (music start, rock pieces, fireworks) unless a seed is given;
  // the headless commands keep the fixed default seed, so their output stays reproducible.
  start.seed = options.seed.value_or(ClockSeed());
  start.localeFolder = TIDELANDS_LOCALE_DIR;
  if (const Language* system = SystemLanguage([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
      }))
    start.systemLanguage = std::string(system->code);
  start.language = options.language;
  if (options.code)
    StartGameWithCode(scene, start, *options.code);
  else
    StartGame(scene, start);

  WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.size = options.size;
  window.mute = options.mute;
  UseGameKeys(scene, window);
  KeepWindowPlacement(scene, window);
  // A quit signal ends the game as the menu's Quit does.
  window.quitRequested = [&quitSignals, menuQuit = std::move(window.quitRequested)] {
    return quitSignals.received() != 0 || (menuQuit && menuQuit());
  };
  window.endProcessAfterClose = true;
  return RunWindow(scene, window, err);
}

}  // namespace tl
