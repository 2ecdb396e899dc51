#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "islands/level_gate.h"
#include "session/level_table.h"

namespace tl {

class FireWorksGenerator;
class HexGrid;
class Object;
class Palette;
class TutorialManager;

// Key of the saved level number in the preferences store.
inline constexpr std::string_view kLevelNbKey = "levelNb";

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
  // Shows "Level " and the level's label.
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

  // The island type named by a one-letter type code, or "" for any other text.
  static std::string GetType(std::string_view id);
  // Copies the island template onto the cell object `hexTileTransform` as a placed island of
  // `type`, locked when `locked`, and appends it to the board's islands.
  void PlaceIsland(const std::string& type, Object& hexTileTransform, bool locked);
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

 private:
  // The saved level index, or 0 (with a warning) when the stored value names no level.
  int32_t ReadLevelNb();

  bool levelEnding_ = false;
  std::array<int64_t, kRequirementCount> totals_{};
};

// A requirement amount read from its text ("12"); text that is no number counts as 0.
int64_t RequirementAmount(std::string_view text);

// The level time as the level-complete panel shows it: two-digit minutes and seconds, "01:05".
std::string LevelTimeText(float minutes, float seconds);

// The level clock's split of `timer` seconds into whole minutes and seconds rounded half to even.
void SplitLevelTime(float timer, float& minutes, float& seconds);

}  // namespace tl
