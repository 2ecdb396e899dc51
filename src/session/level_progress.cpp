// The level controller's side of the level in progress: the session's moves, undo, redo,
// restart and level choice carried over to the scene.
#include <algorithm>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/level_hand_off.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
namespace {

// An island taken back to its palette glides there for this long before it goes, as after a drag.
constexpr float kReturnGlide = 0.5f;

}  // namespace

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
  HexGrid* grid = hexGrid.get();
  if (!grid || move.action != rules::MoveAction::Drag) return false;
  const auto tileAt = [grid](std::optional<int32_t> cell) -> HexTile* {
    if (!cell || *cell < 0 || static_cast<size_t>(*cell) >= grid->hexTiles.size()) return nullptr;
    return grid->hexTiles[static_cast<size_t>(*cell)].get();
  };
  const auto paletteAt = [this](std::optional<size_t> slot) -> Palette* {
    return slot && *slot < palettes.size() ? palettes[*slot].get() : nullptr;
  };
  HexTile* target = tileAt(move.to);
  if (move.to && (!target || target->island)) return false;

  Island* island = nullptr;
  if (move.from) {
    HexTile* source = tileAt(move.from);
    island = source ? source->island.get() : nullptr;
    if (!island || island->locked) return false;
    source->island = {};
  } else {
    Palette* stock = paletteAt(move.palette);
    island = stock && stock->hexTile ? stock->hexTile->island.get() : nullptr;
    if (!island || stock->remaining == -1) return false;
    // The palette puts its next island out, as a press on the one on show does.
    stock->Instantiate();
  }

  // While game time is held (a menu is open) nothing glides: the island is where it goes at once.
  const bool atOnce = scene().timeHeld();
  if (target) {
    target->island = island;
    island->hexTile = target;
    island->currentHexTile = target;
    island->qC = target->qC;
    island->rC = target->rC;
    island->palette = {};
    island->placed = true;
    island->currentPosition = target->object().WorldPosition();
  } else {
    // Sent back: off the board at once, counted back on its palette, gone after its glide.
    std::erase_if(grid->islands, [island](const Ref<Island>& entry) { return entry == island; });
    island->hexTile = {};
    island->locked = true;
    Palette* home = paletteAt(rules::PaletteOf(island->type));
    if (home) {
      home->remaining += 1;
      home->SetCount(home->remaining + 1);
      if (home->hexTile) island->currentPosition = home->hexTile->object().WorldPosition();
    }
    std::erase_if(leaving_, [](const Ref<Island>& entry) { return !entry; });
    leaving_.emplace_back(island);
    if (atOnce) {
      scene().Remove(island->object());
    } else {
      scene().RemoveAfter(island->object(), kReturnGlide);
    }
  }
  if (atOnce) island->object().SetWorldPosition(island->currentPosition);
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
  for (size_t k = 0; k < level.requirements.size(); ++k)
    level.requirements[k] = static_cast<int32_t>(RequirementAmount(custom->requirements[k]));
  level.origin.kind = rules::LevelOrigin::Kind::Code;
  level.title = "Shared level";
  return level;
}

void MainActivity::RecordDrag(std::variant<int, std::string> from, std::optional<int> to) {
  rules::Move move;
  move.to = to;
  if (const int* cell = std::get_if<int>(&from)) {
    move.from = *cell;
  } else {
    move.palette = rules::PaletteOf(rules::IslandTypeFromName(std::get<std::string>(from)));
  }
  session_.Record(move);
}

std::optional<int> MainActivity::BoardPosition(const HexTile* tile) const {
  const HexGrid* grid = hexGrid.get();
  if (!grid || !tile) return std::nullopt;
  for (size_t i = 0; i < grid->hexTiles.size(); ++i)
    if (grid->hexTiles[i] == tile) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace tl
