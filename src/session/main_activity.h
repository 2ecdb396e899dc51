#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "islands/level_gate.h"
#include "rules/island_types.h"
#include "session/level_table.h"
#include "session/move_history.h"
#include "session/move_text.h"
#include "session/saved_progress.h"

namespace tl {

class FireWorksGenerator;
class HexGrid;
class HexTile;
class Object;
class Palette;
class TutorialManager;

// The level controller, one per game screen: builds the stored level on the board at start, keeps
// the level clock, checks the requirements after every evaluation pass and ends the level.
class MainActivity : public ComponentOf<MainActivity, LevelGate> {
 public:
  // The island object every new island is copied from; hidden by the level start.
  Ref<Object> islandObject;
  // The board, found by the start handler.
  Ref<HexGrid> hexGrid;
  // Running number appended to the names of new islands.
  int32_t islandNb = 0;
  // The palette area; kept for the screen's configuration, nothing reads it.
  Ref<Object> paletteGrid;
  // Shown at the end of the level-end routine.
  Ref<Object> levelCompletePanel;
  // The four palettes in the order forest, path, river, village.
  std::vector<Ref<Palette>> palettes;
  float cartTimer = 0.0f;
  // Five rows (village, crops, lodge, fisher, mine), each with "Collected" and "Required" texts.
  Ref<Object> requirementsPanel;

 private:
  float timer = 0.0f;
  float minutes = 0.0f;
  float seconds = 0.0f;

 public:
  // Shows the level time at the level end.
  Ref<UiText> timerText;
  // Shows the level's number out of all, "Level 13 of 50".
  Ref<UiText> levelText;
  // Index of the current level, 0 to 49.
  int32_t levelNb = 0;
  // A board built instead of the level table's entry; set by the evaluation tool, never in play.
  std::optional<LevelData> customLevel;

 private:
  Ref<TutorialManager> tutorialManager;

 public:
  // Builds the stored level: islands, palettes, requirements, timers and a first evaluation pass.
  void OnStart() override;
  // Advances the level clock.
  void OnFrame(float dt) override;

  // Copies the island template onto the cell object `hexTileTransform` as a placed island of
  // `type`, locked when `locked`, and appends it to the board's islands.
  void PlaceIsland(rules::IslandType type, Object& hexTileTransform, bool locked);
  // Loads the game screen again; the new screen starts the saved level.
  void ResetScene();
  // Adds up the five totals, shows them and starts the level end once every requirement is met.
  void CheckRequirements() override;
  // Sends a cart from every producing workshop while the level is being played.
  void GenerateCarts();

  // The timed level end: stops input, reports, celebrates, saves the next level, shows the panel.
  Routine LevelEndRoutine();
  // Opens the level's tutorial two seconds after the level start.
  Routine LevelStartRoutine();

  // True once the level end has begun on this game screen.
  bool LevelEnding() const { return levelEnding_; }
  // The five totals of the last requirements check: village, crops, lodge, fisher, mine.
  const std::array<int64_t, kRequirementCount>& Totals() const { return totals_; }

  // --- the level in progress: moves, undo, redo, restart, level select ---
  // Records a move the player completed and saves the level's move list at once.
  void RecordMove(Move move);
  // Remembers that the player closed this level's tutorial, so a resumed level keeps it closed.
  void TutorialDismissed();
  // True while the level is played and has a move to take back.
  bool CanUndo() const;
  // True while the level is played and has an undone move to make again.
  bool CanRedo() const;
  // Takes the last move back: the screen is built again from the shorter move list at the end of
  // the frame. Does nothing when `CanUndo` is false.
  void Undo();
  // Makes the last undone move again the same way. Does nothing when `CanRedo` is false.
  void Redo();
  // Starts the level afresh: its saved moves are forgotten and the screen is built again.
  void Restart();
  // Makes level index `level` (0 to 49) the one to play and builds the screen for it; a level
  // with saved moves in progress resumes them. Other indices are ignored.
  void StartLevel(int level);
  // The moves of the level from its start, in the `play --moves` form.
  std::string MovesText() const { return JoinMoves(history_.done()); }
  // The saved list of the level in progress, empty when none is saved.
  std::string SavedMoves() const;
  // The furthest level reached (0 to 49) and the levels won, for a level select.
  int FurthestLevel() const;
  std::set<int> WonLevels() const;
  // True once the last level has been won (the level number then starts over at 0).
  bool AllLevelsFinished() const;
  // The board position (0 to 72) of `tile`, or nothing for a cell that is not on the board.
  std::optional<int> BoardPosition(const HexTile* tile) const override;
  // Records the drag as a move, as `RecordMove` does.
  void RecordDrag(std::variant<int, std::string> from, std::optional<int> to) override;

  // --- settings, kept in the preferences ---
  // The saved settings.
  Settings settings() const;
  // Stores `settings`, saves them and applies the volumes and the grid at once.
  void SetSettings(const Settings& settings);
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void SetMute(bool mute);
  void SetShowGrid(bool show);

 private:
  // The saved level index, or 0 (with a warning) when the stored value names no level.
  int32_t ReadLevelNb();
  // The level's cells after replaying its saved moves in progress, or the history `carried`
  // across an undo or redo; the level's own cells when there is none, or when the saved list no
  // longer replays (then it is dropped with one warning).
  std::vector<std::string> ResumedCells(const std::vector<std::string>& cells, bool carried);
  // Writes the current move list as the level in progress and saves the preferences.
  void SaveProgress();
  // Keeps the history and the clock for the next screen, then reloads it.
  void ReloadKeepingHistory();
  // Applies the settings' volumes to the sound manager and the grid setting to the background.
  void ApplySettings();
  // True once the opening zoom has ended and no island is held: the tutorial card may open.
  bool OpeningOver() const;

  bool levelEnding_ = false;
  std::array<int64_t, kRequirementCount> totals_{};
  MoveHistory history_;
  bool tutorialClosed_ = false;
  bool showGrid_ = false;
};

// The level pill's text for level index `levelNb`: "Level 13 of 50".
std::string LevelLabel(int32_t levelNb);

// A requirement amount read from its text ("12"); text that is no number counts as 0.
int64_t RequirementAmount(std::string_view text);

// The level time as the level-complete panel shows it: two-digit minutes and seconds, "01:05".
std::string LevelTimeText(float minutes, float seconds);

// The level clock's split of `timer` seconds into whole minutes and seconds rounded half to even.
void SplitLevelTime(float timer, float& minutes, float& seconds);

}  // namespace tl
