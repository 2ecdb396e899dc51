#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/preferences.h"

namespace tl {

class Scene;

// How a platform starts the game: where the saved progress and the analytics go, where warnings
// go, the level and the random seed.
struct GameHostSetup {
  // The data folder of the saved progress; empty for a game that keeps it in memory.
  std::filesystem::path dataFolder;
  // Analytics events go to a file of JSON lines in the data folder; otherwise they are kept in
  // memory.
  bool analyticsFile = false;
  // Temporary files that interrupted saves left in the data folder are removed at the start.
  bool clearStaleTemporaries = false;
  // Nothing reaches the data folder until the caller lets saves through (a script that fails
  // part way writes nothing).
  bool holdSaves = false;
  // Called after every save that reached the data folder.
  std::function<void()> onSaved;
  // Where every warning about the saved data goes, the level start's among them.
  WarningCallback warn;
  // The level to start, 0 to 49, or nothing for the saved one.
  std::optional<int> level;
  // The random numbers' seed; nothing keeps the generator's fixed one.
  std::optional<uint64_t> seed;
};

// Makes `scene` the game that `setup` describes and builds its game screen: the one start that
// the desktop window, the web page and the headless commands share.
void StartGame(Scene& scene, const GameHostSetup& setup);

// The keys the game answers on every platform.
enum class GameKey { Escape, Undo, Redo };

// Hands `key` to the game on `scene`: Escape closes an open tutorial or goes back through the
// menus, Undo and Redo take back or make again the last move. False when the game has no use for
// it (Escape on a screen without menus).
bool PressGameKey(Scene& scene, GameKey key);

}  // namespace tl
