#include "session/board_cursor.h"

#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/sound_manager.h"
#include "rules/board_geometry.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// The cell the cursor starts on when the board has no city: the board's middle.
constexpr int kMiddleCell = 36;

// The palette of `slot` in the level, or null when the level has none there.
Palette* PaletteAt(const MainActivity& level, size_t slot) {
  for (const Ref<Palette>& entry : level.palettes)
    if (Palette* palette = entry.get(); palette && rules::PaletteOf(palette->type) == slot)
      return palette;
  return nullptr;
}

void Refuse(Scene& scene) {
  if (SoundManager* sound = scene.FindSingle<SoundManager>()) sound->Refuse();
}

}  // namespace

void BoardCursor::StartCell() const {
  if (cell_ >= 0) return;
  const HexGrid* grid = hexGrid.get();
  if (!grid || grid->islands.empty()) return;
  cell_ = kMiddleCell;
  for (size_t k = 0; k < grid->hexTiles.size(); ++k) {
    const HexTile* tile = grid->hexTiles[k].get();
    const Island* island = tile ? tile->island.get() : nullptr;
    if (island && island->type == rules::IslandType::City) {
      cell_ = static_cast<int>(k);
      return;
    }
  }
}

int BoardCursor::Cell() const {
  StartCell();
  return cell_ < 0 ? kMiddleCell : cell_;
}

Island* BoardCursor::Held() const {
  Island* island = held_.get();
  return island && island->isDragging ? island : nullptr;
}

bool BoardCursor::InPlay() const {
  const MainActivity* level = mainActivity.get();
  if (!level || !level->canClick || level->LevelEnding() || !hexGrid) return false;
  if (const GameMenus* open = menus.get(); open && open->Open() != MenuScreen::None) return false;
  const TutorialManager* manager = tutorials.get();
  const Object* card = manager ? manager->panel.get() : nullptr;
  return !(card && card->Shown());
}

glm::vec3 BoardCursor::CellPoint() const {
  const HexGrid* grid = hexGrid.get();
  const size_t cell = static_cast<size_t>(Cell());
  const HexTile* tile = grid && cell < grid->hexTiles.size() ? grid->hexTiles[cell].get() : nullptr;
  return tile ? tile->object().WorldPosition() : glm::vec3(0.0f);
}

bool BoardCursor::Step(ScreenDirection direction) {
  const HexGrid* grid = hexGrid.get();
  const Camera* camera = scene().mainCamera();
  if (!grid || !camera) return false;
  const int from = Cell();
  const auto& neighbours = rules::BoardNeighbours();
  if (from < 0 || static_cast<size_t>(from) >= neighbours.size()) return false;
  const glm::vec2 screenSize = scene().screenSize();
  const auto screenPoint = [&](int32_t cell) {
    const HexTile* tile = static_cast<size_t>(cell) < grid->hexTiles.size()
                              ? grid->hexTiles[static_cast<size_t>(cell)].get()
                              : nullptr;
    return tile ? camera->WorldToScreenPoint(tile->object().WorldPosition(), screenSize)
                : glm::vec2(0.0f);
  };
  std::vector<int32_t> cells;
  std::vector<glm::vec2> points;
  for (int32_t next : neighbours[static_cast<size_t>(from)]) {
    cells.push_back(next);
    points.push_back(screenPoint(next));
  }
  const glm::vec2 at = screenPoint(from);
  const bool horizontal = direction == ScreenDirection::Left || direction == ScreenDirection::Right;
  if (!lane_ || laneHorizontal_ != horizontal) {
    lane_ = Across(at, direction);
    laneHorizontal_ = horizontal;
  }
  const std::optional<size_t> chosen = StepToward(at, direction, points, lane_);
  if (!chosen) return false;
  cell_ = cells[*chosen];
  if (Island* island = Held()) island->heldOver = CellPoint();
  PlaceOutline();
  return true;
}

bool BoardCursor::Lift(Island& island) {
  island.heldOver = CellPoint();
  island.OnPress();
  if (!island.isDragging) {
    island.heldOver.reset();
    return false;
  }
  held_ = &island;
  PlaceOutline();
  return true;
}

void BoardCursor::ReleaseAt(const glm::vec3& point) {
  Island* island = Held();
  if (!island) return;
  island->heldOver = point;
  // The drop lands by where the island stands, as a pointer's does.
  island->object().SetWorldPosition(point + glm::vec3(0.0f, kHeldHeight, 0.0f));
  island->OnRelease();
  held_ = {};
  PlaceOutline();
}

bool BoardCursor::TakeFromPalette(size_t slot) {
  const MainActivity* level = mainActivity.get();
  Palette* palette = level ? PaletteAt(*level, slot) : nullptr;
  Island* shown = palette && palette->hexTile && palette->remaining != -1
                      ? palette->hexTile->island.get()
                      : nullptr;
  if (!shown || shown->isDragging) {
    Refuse(scene());
    return false;
  }
  Cancel();
  return Lift(*shown);
}

bool BoardCursor::Choose() {
  if (Held()) {
    ReleaseAt(CellPoint());
    return true;
  }
  const HexGrid* grid = hexGrid.get();
  const size_t cell = static_cast<size_t>(Cell());
  HexTile* tile = grid && cell < grid->hexTiles.size() ? grid->hexTiles[cell].get() : nullptr;
  Island* island = tile ? tile->island.get() : nullptr;
  if (!island || island->isDragging) return false;
  // A locked island answers the press itself: it hops and says no.
  if (island->locked) {
    island->OnPress();
    return true;
  }
  return Lift(*island);
}

bool BoardCursor::SendBack() {
  if (!Held() && !Choose()) return false;
  Island* island = Held();
  if (!island) return false;
  if (!island->placed) return Cancel();
  const MainActivity* level = mainActivity.get();
  const std::optional<size_t> slot = rules::PaletteOf(island->type);
  const Palette* home = level && slot ? PaletteAt(*level, *slot) : nullptr;
  if (!home || !home->hexTile) {
    Refuse(scene());
    return false;
  }
  // Over its palette the island touches the palette area, which sends it back in the next frame.
  island->heldOver = home->hexTile->object().WorldPosition();
  return true;
}

bool BoardCursor::Cancel() {
  Island* island = Held();
  if (!island) return false;
  glm::vec3 home =
      island->currentHexTile ? island->currentHexTile->object().WorldPosition() : CellPoint();
  const HexGrid* grid = hexGrid.get();
  if (grid && island->liftedFrom && island->liftedFrom->from) {
    const size_t from = static_cast<size_t>(*island->liftedFrom->from);
    if (from < grid->hexTiles.size() && grid->hexTiles[from])
      home = grid->hexTiles[from]->object().WorldPosition();
  }
  ReleaseAt(home);
  return true;
}

void BoardCursor::OnFrame(float) {
  if (held_ && !Held()) held_ = {};
  PlaceOutline();
}

void BoardCursor::PlaceOutline() {
  Object* ring = outline.get();
  if (!ring) return;
  const KeyFocus* keys = focus.get();
  const bool shown = Held() || (keys && keys->ShowingKeys() && !keys->Focused() && InPlay());
  ring->Show(shown);
  if (shown) ring->SetWorldPosition(CellPoint());
}

}  // namespace tl
