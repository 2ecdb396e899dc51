/*
 * Plays a scripted move as pointer input on a running scene. PlayMove finds the island, then the
 * drop point, closes an open tutorial panel, and presses and drags, with or without a release. The
 * lookups come back empty with a reason in `why`, which PlayMove returns as its result. World
 * points become screen points through the main camera, so PlayMove refuses to start without one.
 */
#include "app/move_player.h"

#include <algorithm>
#include <cmath>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

glm::vec2 ScreenPoint(const Scene& scene, const glm::vec3& world) {
  const Camera* camera = scene.mainCamera();
  return camera ? camera->WorldToScreenPoint(world, scene.screenSize()) : glm::vec2(0.0f);
}

Island* BoardIsland(const PlayScreen& screen, int position, std::string& why) {
  const HexGrid* grid = screen.grid.get();
  // A negative position turns into a huge unsigned index, so the bound check below refuses it too.
  const size_t index = static_cast<size_t>(position);
  HexTile* tile = grid && index < grid->hexTiles.size() ? grid->hexTiles[index].get() : nullptr;
  Island* island = tile ? tile->island.get() : nullptr;
  if (!island) {
    why = "there is no island at " + std::to_string(position);
    return nullptr;
  }
  if (island->locked) {
    why = "the " + std::string(rules::IslandTypeName(island->type)) + " island at " +
          std::to_string(position) + " is locked";
    return nullptr;
  }
  return island;
}

Island* PaletteIsland(const PlayScreen& screen, const std::string& type, std::string& why) {
  const MainActivity* level = screen.level.get();
  const HexGrid* grid = screen.grid.get();
  Palette* palette = nullptr;
  // The loop does not stop at a match: if two palettes share the type, the last one is taken.
  if (level)
    for (const Ref<Palette>& entry : level->palettes)
      if (entry && rules::IslandTypeName(entry->type) == type) palette = entry.get();
  if (!palette || !grid) {
    why = "there is no " + type + " palette in this level";
    return nullptr;
  }
  // Only -1 counts as empty here. A palette at 0 still goes on to the search for its island on
  // show.
  if (palette->remaining == -1) {
    why = "the " + type + " palette is empty";
    return nullptr;
  }
  // The island on show stands on the palette's own cell and still belongs to the palette.
  for (const Ref<Island>& entry : grid->islands) {
    Island* island = entry.get();
    // An island being dragged is passed over even while its `hexTile` is still the palette's cell.
    if (island && island->palette == palette && island->hexTile == palette->hexTile.get() &&
        !island->isDragging)
      return island;
  }
  why = "the " + type + " palette shows no island";
  return nullptr;
}

}  // namespace

PlayScreen::PlayScreen(Scene& scene)
    : scene(scene),
      level(scene.FindSingle<MainActivity>()),
      grid(scene.FindSingle<HexGrid>()),
      tutorials(scene.FindSingle<TutorialManager>()),
      paletteArea(scene.Find("PaletteGrid")) {}

void RunFor(Scene& scene, float seconds, float frame) {
  // Rounded because the float quotient can fall just short: one second in frames of 1/60 may give
  // 59.99999, which truncation would turn into 59 frames. A time under half a frame runs none.
  const long frames = std::lround(seconds / frame);
  for (long i = 0; i < frames; ++i) scene.Frame(frame);
}

Island* FindMoveIsland(const PlayScreen& screen, const rules::Move& move, std::string& why) {
  // A board position takes precedence over a palette. A move that names neither falls back to the
  // first palette type.
  if (move.from) return BoardIsland(screen, *move.from, why);
  return PaletteIsland(
      screen, std::string(rules::IslandTypeName(rules::kPaletteTypes[move.palette.value_or(0)])),
      why);
}

// The island matters only for a move without `to`, where its type picks the slot in the palette
// area.
std::optional<glm::vec3> DropPoint(const PlayScreen& screen, const Island& island,
                                   const rules::Move& move, std::string& why) {
  if (move.to) {
    const HexGrid* grid = screen.grid.get();
    const size_t index = static_cast<size_t>(*move.to);
    const HexTile* tile =
        grid && index < grid->hexTiles.size() ? grid->hexTiles[index].get() : nullptr;
    if (!tile) {
      why = "the board has no cell " + std::to_string(*move.to);
      return std::nullopt;
    }
    return tile->object().WorldPosition();
  }
  const Object* area = screen.paletteArea.get();
  if (!area) {
    why = "the screen has no palette area";
    return std::nullopt;
  }
  const Object* slot = area->Child(rules::IslandTypeName(island.type));
  return slot ? slot->WorldPosition() : area->WorldPosition();
}

// Does nothing unless the panel is shown and holds a button with a rectangle, so PlayMove can call
// it before every drag.
void CloseOpenTutorialPanel(const PlayScreen& screen, float frame) {
  Scene& scene = screen.scene;
  const TutorialManager* tutorials = screen.tutorials.get();
  const Object* panel = tutorials ? tutorials->panel.get() : nullptr;
  if (!panel || !panel->Shown()) return;
  const UiButton* close = panel->GetInChild<UiButton>();
  const UiRect* rect = close ? close->object().Get<UiRect>() : nullptr;
  if (!rect) return;
  const PixelRect area = rect->ScreenRect(scene.screenSize());
  // A button at x 100 and 40 wide is tapped at x 120. The press and the release each get their own
  // frame.
  const glm::vec2 centre(area.x + 0.5f * area.w, area.y + 0.5f * area.h);
  scene.PointerDown(centre);
  scene.Frame(frame);
  scene.PointerUp(centre);
  scene.Frame(frame);
}

void HoldIsland(Scene& scene, const Island& island, const glm::vec3& target,
                const DragTiming& timing) {
  // Read once, before the press: the held island follows the pointer, so reading it later would
  // shift the start of the path.
  const glm::vec3 start = island.object().WorldPosition();
  scene.PointerDown(ScreenPoint(scene, start));
  for (int i = 1; i <= timing.dragFrames; ++i) {
    scene.Frame(timing.frame);
    // With 10 drag frames `t` goes 0.1, 0.2 and so on to 1.0, so the last step lands on the
    // target. Each frame runs before its pointer step, so the first one sees the press still at
    // the start.
    const float t = static_cast<float>(i) / static_cast<float>(timing.dragFrames);
    scene.PointerMove(glm::mix(ScreenPoint(scene, start), ScreenPoint(scene, target), t));
  }
  // Without drag frames the loop is skipped and the final frame sees the press and the move
  // together.
  if (timing.dragFrames <= 0) scene.PointerMove(ScreenPoint(scene, target));
  // One frame with the pointer over the drop point brings the held island there.
  scene.Frame(timing.frame);
}

void DragIsland(Scene& scene, const Island& island, const glm::vec3& target,
                const DragTiming& timing) {
  HoldIsland(scene, island, target, timing);
  // The target is projected again because the camera may have moved during the hold's last frame.
  scene.PointerUp(ScreenPoint(scene, target));
  scene.Frame(timing.frame);
  RunFor(scene, timing.settle, timing.settleFrame);
}

std::optional<std::string> PlayMove(const PlayScreen& screen, const rules::Move& move,
                                    const DragTiming& timing, bool release) {
  std::string why;
  if (move.action != rules::MoveAction::Drag)
    return "undo, redo and restart are the level's, not drags";
  if (!screen.scene.mainCamera()) return "the screen has no camera";
  Island* island = FindMoveIsland(screen, move, why);
  if (!island) return why;
  // Up to this point no frame has run and no pointer input was sent, so these refusals leave the
  // scene untouched.
  const std::optional<glm::vec3> target = DropPoint(screen, *island, move, why);
  if (!target) return why;
  // The island is kept by handle: closing the tutorial runs frames.
  const Ref<Island> held(island);
  CloseOpenTutorialPanel(screen, timing.frame);
  if (!held) return "the island went away before it was pressed";
  // A held island gets no settle time, so the caller's next frame follows straight on from the
  // hold.
  if (release) {
    DragIsland(screen.scene, *held, *target, timing);
  } else {
    HoldIsland(screen.scene, *held, *target, timing);
  }
  return std::nullopt;
}

}  // namespace tl
