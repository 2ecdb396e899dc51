#include "content/key_content.h"

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/board_cursor.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// The focus ring: a white band outside a dark one, so it shows on the dark cards, on the yellow
// buttons' surroundings and over the sea alike.
constexpr glm::vec4 kRingOuter{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRingInner{0.05f, 0.08f, 0.12f, 1.0f};
// The board cursor: a bright cyan hexagon a little outside the cell, above the islands' beaches.
constexpr glm::vec4 kCursorColour{0.2f, 0.95f, 1.0f, 1.0f};
constexpr float kCursorRadius = 1.0f;
constexpr float kCursorLift = 0.3f;
constexpr float kCursorWidth = 0.16f;

Object& BuildFocusRing(Scene& scene, Object& canvas) {
  Object& ring = scene.Create("FocusRing", &canvas);
  ring.Add<UiRect>().fillParent = true;
  for (const glm::vec4& colour : {kRingOuter, kRingInner}) {
    for (int k = 0; k < 4; ++k) {
      Object& edge = scene.Create("Edge", &ring);
      edge.Add<UiRect>();
      edge.Add<UiPanel>().colour = colour;
    }
  }
  ring.Hide();
  return ring;
}

Object& BuildCursorOutline(Scene& scene, const HexGrid& grid) {
  Object& outline = scene.Create("BoardCursor");
  auto& line = outline.Add<LineDisplay>();
  line.worldSpace = false;
  for (int32_t corner = 0; corner <= 6; ++corner) {
    glm::vec3 point = HexTile::Corner(glm::vec3(0.0f), grid.hexRadius * kCursorRadius, corner % 6,
                                      grid.hexOrientation);
    point.y = kCursorLift;
    line.points.push_back(point);
  }
  line.startColour = line.endColour = kCursorColour;
  line.startWidth = line.endWidth = kCursorWidth;
  line.receiveShadows = false;
  outline.Hide();
  return outline;
}

}  // namespace

void BuildKeyControls(Scene& scene, Object& canvas, MainActivity& level, HexGrid& grid,
                      GameMenus& menus, TutorialManager& tutorials) {
  Object& ring = BuildFocusRing(scene, canvas);
  Object& holder = scene.Create("Keys");
  KeyFocus& focus = holder.Add<KeyFocus>();
  focus.ring = &ring;
  BoardCursor& cursor = holder.Add<BoardCursor>();
  cursor.mainActivity = &level;
  cursor.hexGrid = &grid;
  cursor.menus = &menus;
  cursor.tutorials = &tutorials;
  cursor.focus = &focus;
  cursor.outline = &BuildCursorOutline(scene, grid);
  focus.worldInPlay = [held = Ref<BoardCursor>(&cursor)] {
    const BoardCursor* live = held.get();
    return live && live->InPlay();
  };
}

}  // namespace tl
