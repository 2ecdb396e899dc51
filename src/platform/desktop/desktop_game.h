#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/preferences.h"
#include "platform/desktop/window_game.h"

namespace tl {

class Scene;

// How the player started the desktop game.
struct DesktopGameOptions {
  // The level to start, 0 to 49, or nothing for the saved one.
  std::optional<int> level;
  // A level code to play instead, as `--code` gives it.
  std::optional<std::string> code;
  // The data folder; nothing for the default one.
  std::optional<std::filesystem::path> dataDir;
  // The random seed; nothing draws one from the clock.
  std::optional<uint64_t> seed;
  bool mute = false;
  bool fullscreen = false;
  // The window's size as `--size` gives it; nothing for the size it was left at.
  std::optional<glm::ivec2> size;
  // The language of this run as `--lang` gives it; nothing for the setting's.
  std::optional<std::string> language;
  // Where every warning about the saved data goes.
  WarningCallback warn;
};

// The game in a desktop window until it closes (its close button, the menus' Quit or a quit
// signal); the exit status. Without a display it says so on `err` and returns 1.
int RunDesktopGame(const DesktopGameOptions& options, std::ostream& err);

// Routes the desktop keys and the menus' Quit of the game on `scene` through `options`: Escape
// closes an open tutorial or goes through the menus, Ctrl+Z and Ctrl+Y (or Z and Y) undo and
// redo, the arrows, Tab, Space, Enter, 1 to 4, Delete and H play the board and the screens, and
// Quit closes the window.
void UseGameKeys(Scene& scene, WindowOptions& options);

// Opens the window of the game on `scene` as the saved settings left it, where `options` asks no
// size of its own (and fullscreen when it was left so), and keeps its size and fullscreen in the
// saved settings when it closes.
void KeepWindowPlacement(Scene& scene, WindowOptions& options);

}  // namespace tl
