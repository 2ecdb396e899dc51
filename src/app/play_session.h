#pragma once

#include <memory>
#include <vector>

#include "app/move_player.h"
#include "app/move_script.h"

namespace tl {

class MainActivity;
class MemoryAnalytics;
class Scene;

// One level started the way the game starts it (saved level number in memory, analytics kept in
// memory) and played by scripted moves through the pointer, for the headless commands and tests.
class PlaySession {
 public:
  // Builds the game screen for level index `levelNb` (0 to 49) and runs its first frame, which
  // runs the level start.
  explicit PlaySession(int levelNb);
  ~PlaySession();

  Scene& scene() const { return *scene_; }
  // The screen's parts a scripted player looks at.
  const PlayScreen& screen() const { return *screen_; }
  // The level controller of the screen.
  MainActivity& level() const;
  // The analytics events sent so far.
  const MemoryAnalytics& analytics() const { return *analytics_; }

  // Plays `moves` in order until the level ends; moves after that are not made. A move that
  // cannot be made throws a UsageError naming it; the moves before it stay made.
  void Play(const std::vector<Move>& moves, const DragTiming& timing = {});
  // Once the level end has begun, runs the game on until the level-complete panel is shown (at
  // most `limit` seconds), so the celebration and the saving of the next level have happened.
  void FinishLevelEnd(float limit = 10.0f, float frame = 1.0f / 60.0f);

  // True once the level end has begun.
  bool LevelEnded() const;
  // How many moves were made.
  int movesMade() const { return movesMade_; }

 private:
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PlayScreen> screen_;
  MemoryAnalytics* analytics_ = nullptr;
  int movesMade_ = 0;
};

}  // namespace tl
