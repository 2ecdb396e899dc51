#include "platform/web/screen_status.h"

#include <algorithm>
#include <optional>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/motion_choice.h"
#include "rules/level_code.h"
#include "session/board_cursor.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/pan_zoom.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// The world point `at` as a CSS point of a canvas whose backing store is `density` pixels per
// CSS pixel, written as a JSON pair.
void WritePoint(JsonWriter& json, const Scene& scene, glm::vec3 at, glm::vec2 density) {
  const Camera* camera = scene.mainCamera();
  glm::vec2 point = camera ? camera->WorldToScreenPoint(at, scene.screenSize()) : glm::vec2(0.0f);
  point /= density;
  json.BeginArray().Float(point.x).Float(point.y).EndArray();
}

// An interface rectangle as [name, x, y, width, height] in CSS pixels.
void WriteRect(JsonWriter& json, const UiRect& rect, const Scene& scene, glm::vec2 density) {
  const PixelRect area = rect.ScreenRect(scene.screenSize());
  json.BeginArray()
      .String(rect.object().name())
      .Float(area.x / density.x)
      .Float(area.y / density.y)
      .Float(area.w / density.x)
      .Float(area.h / density.y)
      .EndArray();
}

}  // namespace

void WriteScreenStatus(JsonWriter& json, const Scene& scene, glm::vec2 density) {
  const MainActivity* level = scene.FindSingle<MainActivity>();
  json.Key("level").Int(level ? level->levelNb : -1);
  const std::optional<int> stored = scene.preferences().GetInt(kLevelNbKey);
  json.Key("storedLevel");
  if (stored)
    json.Int(*stored);
  else
    json.Raw("null");
  json.Key("levelEnding").Bool(level && level->LevelEnding());
  // The level's title ("Level 4 of 50", "Shared level"), its moves so far and its code.
  json.Key("title").String(level && level->levelText ? level->levelText->text : "");
  json.Key("moves").String(level ? level->MovesText() : "");
  json.Key("code").String(level ? rules::LevelCode(level->CurrentLevel()) : "");
  json.Key("time").Float(scene.time());
  // The camera has zoomed in to the board: the points a player aims at stay put from now on.
  const PanZoom* zoom = scene.FindSingle<PanZoom>();
  json.Key("openingOver").Bool(!zoom || zoom->ZoomEnded());
  // Whether the game moves less now, by the setting or the system's wish.
  json.Key("reducedMotion").Bool(ReducedMotion(scene));
  json.Key("palettes").BeginObject();
  if (level)
    for (const Ref<Palette>& palette : level->palettes)
      if (palette && palette->hexTile) {
        json.Key(rules::IslandTypeName(palette->type));
        WritePoint(json, scene, palette->hexTile->object().WorldPosition(), density);
      }
  json.EndObject();
  const HexGrid* grid = scene.FindSingle<HexGrid>();
  json.Key("cells").BeginArray();
  if (grid)
    for (const Ref<HexTile>& tile : grid->hexTiles)
      if (tile) WritePoint(json, scene, tile->object().WorldPosition(), density);
  json.EndArray();
  // The islands on the board as [cell, type]; those on palettes or held are left out.
  json.Key("islands").BeginArray();
  if (grid)
    for (const Ref<Island>& island : grid->islands) {
      if (!island || !island->hexTile) continue;
      auto cell = std::find_if(grid->hexTiles.begin(), grid->hexTiles.end(),
                               [&](const Ref<HexTile>& tile) { return tile == island->hexTile; });
      if (cell == grid->hexTiles.end()) continue;
      json.BeginArray()
          .Int(cell - grid->hexTiles.begin())
          .String(rules::IslandTypeName(island->type))
          .EndArray();
    }
  json.EndArray();

  // Every interface rectangle on show, in CSS pixels, to see that a layout fits the screen.
  json.Key("interface").BeginArray();
  for (const UiRect* rect : scene.root().GetInChildren<UiRect>())
    WriteRect(json, *rect, scene, density);
  json.EndArray();
  // The controls on show, each by the area a press lands in, to see that a finger can hit them.
  json.Key("controls").BeginArray();
  for (const UiButton* button : scene.root().GetInChildren<UiButton>())
    if (const UiRect* rect = button->object().Get<UiRect>()) WriteRect(json, *rect, scene, density);
  json.EndArray();
  // Where the keys act: the board cursor's cell and the focused control's name ("" on the board).
  const BoardCursor* cursor = scene.FindSingle<BoardCursor>();
  json.Key("cursor").Int(cursor ? cursor->Cell() : -1);
  const KeyFocus* focus = scene.FindSingle<KeyFocus>();
  const Component* focused = focus ? focus->Focused() : nullptr;
  json.Key("focus").String(focused ? focused->object().name() : "");
}

}  // namespace tl
