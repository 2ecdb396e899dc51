#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/preferences.h"
#include "rules/level.h"
#include "session/level_table.h"

namespace tl {

class Scene;

// How a game starts: where the saved progress and the analytics go, where warnings go, the level
// and the random seed.
struct GameStart {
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
  // The level to play, or nothing for the one the saved progress resumes: a stored level (origin
  // `Stored`) by its index, which becomes the saved level and is played even while a level of
  // another kind is in progress (that one's saved moves stay for a later resume); any other level
  // from its start, saved as the level in progress, unless the saved data has the same board in
  // progress, which resumes.
  std::optional<rules::Level> level;
  // A board played in place of the stored level, keeping no progress: the evaluation tool's.
  std::optional<LevelData> board;
  // The random numbers' seed; nothing keeps the generator's fixed one.
  std::optional<uint64_t> seed;
  // The folder of the compiled catalogs; empty keeps every text English (the commands' game).
  std::string localeFolder;
  // The system's language code, shown while the setting says "System"; empty for English.
  std::string systemLanguage;
  // The language of this run alone (`--lang`, `?lang=`), over the saved setting.
  std::optional<std::string> language;
};

// Makes `scene` the game that `start` describes and builds its game screen, whose level start
// then plays the level handed over to it: the one start of the window, the page, the commands,
// the tests and the benchmarks.
void StartGame(Scene& scene, const GameStart& start);

// Starts the game as `StartGame` does with the level `code` holds; a code that cannot be played
// is warned of, and the saved level starts with the code entry open over it saying what is wrong.
void StartGameWithCode(Scene& scene, GameStart start, std::string_view code);

}  // namespace tl
