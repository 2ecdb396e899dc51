#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "islands/board_moves.h"
#include "islands/level_gate.h"
#include "rules/island_types.h"
#include "session/level_session.h"
#include "session/level_table.h"
#include "session/other_level.h"

namespace tl {

class FireWorksGenerator;
class HexGrid;
class HexTile;
class Island;
class Object;
class Palette;
class SettingsStore;
class TutorialManager;

// The level controller, one per game screen: builds the level session's board at start, keeps
// the level clock, checks the requirements after every evaluation pass and ends the level, and
// carries the session's undo, redo and restart over to the scene.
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
  // The scene's board as moves are shown on it: the board, the island template, the island
  // number and the palettes by slot.
  BoardView View();
  // Loads the game screen again; the new screen plays the level handed over to it, this one
  // unless another was.
  void ResetScene();
  // Shows the evaluation's five totals and starts the level end once they meet every requirement
  // of the level's state.
  void CheckRequirements(const std::array<int32_t, rules::kTotalCount>& totals) override;
  // Sends a cart from every producing workshop while the level is being played.
  void GenerateCarts();

  // The timed level end: stops input, reports, celebrates, saves the next level, shows the panel.
  Routine LevelEndRoutine();
  // Opens the level's tutorial two seconds after the level start.
  Routine LevelStartRoutine();

  // True once the level end has begun on this game screen.
  bool LevelEnding() const { return levelEnding_; }
  // The five totals of the last requirements check: village, crops, lodge, fisher, mine.
  const std::array<int64_t, rules::kTotalCount>& Totals() const { return totals_; }

  // --- the level in progress: moves, undo, redo, restart, level select ---
  // The level being played and its move log.
  const LevelSession& session() const { return session_; }
  // Remembers that the player closed this level's tutorial, so a resumed level keeps it closed.
  void TutorialDismissed() { session_.TutorialDismissed(); }
  // Counts a hint shown toward the daily puzzle's statistics, when the day's puzzle is played.
  void HintShown() { session_.HintShown(); }
  // True while the level is played, no island is held or on its way back to a palette, and there
  // is a move to take back.
  bool CanUndo() const { return session_.CanUndo() && IslandsSettled(); }
  // The same, with an undone move to make again.
  bool CanRedo() const { return session_.CanRedo() && IslandsSettled(); }
  // Takes the last move back on the board as a move of its own: the island glides back to its
  // cell or palette (at once while game time is held) and a pass runs. Nothing when `CanUndo` is
  // false.
  void Undo();
  // Makes the last undone move again the same way. Nothing when `CanRedo` is false.
  void Redo();
  // Plays a drag move chosen without a drag (a screen reader's or the keyboard's): the session
  // records it and the board shows it as undo does, then a pass runs. Gives why it was refused
  // (nothing changed then), or "" once it is made.
  std::string PlayMove(const rules::Move& move);
  // Starts the level afresh on the same screen: every move is taken back on the board the same
  // way, its saved moves are forgotten, the clock starts again and a new game is reported.
  void Restart();
  // Makes level index `level` (0 to 49) the one to play, hands it over to the screen built for
  // it and saves the choice; a level with saved moves in progress resumes them. Other indices are
  // ignored.
  void StartLevel(int level);
  // --- levels other than the stored ones: a shared code's, the endless run's, the day's ---
  // Plays `level` in place of the stored levels: hands it over to the screen built for it, and
  // saves it as the level in progress from its start, for a resume.
  void PlayOther(const rules::Level& level);
  // The level played instead of a stored one, or null while a stored level is played.
  const rules::Level* OtherPlayed() const {
    return session_.level().other ? &*session_.level().other : nullptr;
  }
  // The level on the board as a value: the stored level, the other level or the given board.
  rules::Level CurrentLevel() const;
  // The moves of the level from its start, in the `play --moves` form.
  std::string MovesText() const { return session_.MovesText(); }
  // The board position (0 to 72) of `tile`, or nothing for a cell that is not on the board.
  std::optional<int> BoardPosition(const HexTile* tile) const override;
  // Hands the drag's move to the level session, which plays it on its state and saves it at once,
  // then shows it on the board with `held`; false when the state refuses it.
  bool RecordDrag(const rules::Move& move, Island& held) override;

 private:
  // True when no island is held and none is on its way back to a palette after a drag.
  bool IslandsSettled() const;
  // Shows `move`, one the session made, on the board (at once while game time is held); false
  // when the board does not allow it.
  bool MakeOnBoard(const rules::Move& move);
  // Builds the board of `state`: its islands on their cells and its palettes with their stock.
  void BuildBoard(const rules::BoardState& state);
  // Runs the evaluation pass over the board, or the requirements check on an empty one.
  void EvaluateBoard();
  // True once the opening zoom has ended and no island is held: the tutorial card may open.
  bool OpeningOver() const;

  bool levelEnding_ = false;
  std::array<int64_t, rules::kTotalCount> totals_{};
  LevelSession session_;
  Ref<SettingsStore> settingsStore_;
  // Islands our own moves sent back to a palette, still gliding there.
  std::vector<Ref<Island>> leaving_;
};

// The level pill's text for level index `levelNb`: "Level 13 of 50".
std::string LevelLabel(int32_t levelNb);

// The level time as the level-complete panel shows it: two-digit minutes and seconds, "01:05".
std::string LevelTimeText(float minutes, float seconds);

// The level clock's split of `timer` seconds into whole minutes and seconds rounded half to even.
void SplitLevelTime(float timer, float& minutes, float& seconds);

}  // namespace tl
