// The level controller's side of the level in progress: the session's moves, undo, redo,
// restart and level choice carried over to the scene.
#include <algorithm>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/level_hand_off.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
bool MainActivity::IslandsSettled() const {
  const HexGrid* grid = hexGrid.get();
  if (!grid) return false;
  for (const Island* island : scene().root().GetInChildren<Island>()) {
    if (island->isDragging) return false;
    // Off the board's list: on its way back to a palette after a drag, or after a move of ours.
    const auto listed = [island](const Ref<Island>& entry) { return entry == island; };
    if (std::none_of(grid->islands.begin(), grid->islands.end(), listed) &&
        std::none_of(leaving_.begin(), leaving_.end(), listed))
      return false;
  }
  return true;
}

bool MainActivity::MakeOnBoard(const rules::Move& move) {
  if (!hexGrid || !islandObject) return false;
  Island* island = ShowMove(View(), move, scene().timeHeld());
  if (!island) return false;
  // Sent back: it is off the board's islands while it glides, and settled all the same.
  if (!island->hexTile) {
    std::erase_if(leaving_, [](const Ref<Island>& entry) { return !entry; });
    leaving_.emplace_back(island);
  }
  return true;
}

void MainActivity::Undo() {
  if (!CanUndo()) return;
  if (std::optional<rules::Move> back = session_.Undo()) MakeOnBoard(*back);
  EvaluateBoard();
}

void MainActivity::Redo() {
  if (!CanRedo()) return;
  if (std::optional<rules::Move> again = session_.Redo()) MakeOnBoard(*again);
  EvaluateBoard();
}

std::string MainActivity::PlayMove(const rules::Move& move) {
  if (!session_.Playing() || !canClick) return "the level is not being played";
  if (!IslandsSettled()) return "an island is still moving";
  if (std::string refused = session_.Record(move); !refused.empty()) return refused;
  MakeOnBoard(move);
  EvaluateBoard();
  return "";
}

void MainActivity::Restart() {
  if (!IslandsSettled()) return;
  for (const rules::Move& back : session_.Restart()) MakeOnBoard(back);
  timer = 0.0f;
  scene().analytics().Send(GameStartedEvent(levelNb));
  EvaluateBoard();
}

void MainActivity::StartLevel(int level) {
  if (level < 0 || level >= kLevelCount) return;
  session_.ChooseLevel(level);
  HandOverLevel(scene(), PlayedLevel{.levelNb = level});
  ResetScene();
}

void MainActivity::PlayOther(const rules::Level& level) {
  Preferences& preferences = scene().preferences();
  WriteOtherLevel(preferences, {level, "", false});
  preferences.Save();
  HandOverOther(scene(), level);
  ResetScene();
}

rules::Level MainActivity::CurrentLevel() const {
  if (const rules::Level* other = OtherPlayed()) return *other;
  const std::optional<LevelData>& custom = session_.level().custom;
  if (!custom) return StoredLevel(levelNb);
  rules::Level level;
  std::copy(custom->cells.begin(), custom->cells.end(), level.cells.begin());
  level.requirements = custom->requirements;
  level.origin.kind = rules::LevelOrigin::Kind::Code;
  level.title = "Shared level";
  return level;
}

bool MainActivity::RecordDrag(const rules::Move& move, Island& held) {
  // The scene let the player make it, so the state takes it; a refusal while the level is played
  // would mean the two no longer agree, and the log says so.
  if (const std::string refused = session_.Record(move); !refused.empty()) {
    if (session_.Playing())
      scene().log().Warning("the drag " + rules::MoveText(move) + " was not recorded: " + refused);
    return false;
  }
  return hexGrid && islandObject && ShowMove(View(), move, false, &held);
}

std::optional<int> MainActivity::BoardPosition(const HexTile* tile) const {
  const HexGrid* grid = hexGrid.get();
  if (!grid || !tile) return std::nullopt;
  for (size_t i = 0; i < grid->hexTiles.size(); ++i)
    if (grid->hexTiles[i] == tile) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace tl
