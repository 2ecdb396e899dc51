#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/level_choice.h"
#include "app/move_player.h"
#include "app/move_script.h"

namespace tl {

class MainActivity;
class MemoryAnalytics;
class Scene;
class SettingsStore;

// One level started the way the game starts it and played by scripted moves through the pointer,
// for the headless commands and tests. Saved progress lives in memory, or in a data folder as the
// game keeps it; analytics are kept in memory.
class PlaySession {
 public:
  // Builds the game screen for level index `levelNb` (0 to 49) and runs its first frame, which
  // runs the level start. With `dataDir` the preferences are read from and saved to that folder
  // (warnings go to `warnings`), so the level's saved moves in progress are replayed first.
  explicit PlaySession(int levelNb, const std::optional<std::filesystem::path>& dataDir = {},
                       std::ostream* warnings = nullptr);
  // Builds the game screen for the level `choice` names as the window starts it: a stored level
  // by its index, any other (resumed when the saved data has it in progress).
  explicit PlaySession(const LevelChoice& choice,
                       const std::optional<std::filesystem::path>& dataDir = {},
                       std::ostream* warnings = nullptr);
  ~PlaySession();
  // Builds the game screen for the level the saved progress in `dataDir` resumes, as the game
  // starts with no level asked: the other level in progress first, else the saved level.
  static std::unique_ptr<PlaySession> Resuming(const std::filesystem::path& dataDir,
                                               std::ostream* warnings = nullptr);

  Scene& scene() const { return *scene_; }
  // The screen's parts a scripted player looks at.
  const PlayScreen& screen() const { return *screen_; }
  // The level controller of the screen.
  MainActivity& level() const;
  // The settings store of the screen.
  SettingsStore& settings() const;
  // The analytics events sent so far.
  const MemoryAnalytics& analytics() const { return *analytics_; }

  // Plays `moves` in order until the level ends; moves after that are not made. The tokens undo,
  // redo and restart call the level controller's own (with nothing to undo or redo they change
  // nothing). A move that cannot be made throws a UsageError naming it; the moves before it stay
  // made.
  void Play(const std::vector<rules::Move>& moves, const DragTiming& timing = {});
  // Once the level end has begun, runs the game on until the level-complete panel, or after the
  // last level the finished panel, is shown (at most `limit` seconds), so the celebration and the
  // saving of the next level have happened.
  void FinishLevelEnd(float limit = 10.0f, float frame = 1.0f / 60.0f);

  // Writes the saved progress to the data folder, if the session has one; false (after a
  // warning) when it cannot be written. Until then the session writes nothing.
  bool SaveProgress();

  // True once the level end has begun.
  bool LevelEnded() const;
  // How many moves were made.
  int movesMade() const { return movesMade_; }

 private:
  // The level asked for, or nothing for the one the saved progress resumes.
  PlaySession(std::optional<rules::Level> level,
              const std::optional<std::filesystem::path>& dataDir, std::ostream* warnings);

  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PlayScreen> screen_;
  MemoryAnalytics* analytics_ = nullptr;
  int movesMade_ = 0;
};

}  // namespace tl
