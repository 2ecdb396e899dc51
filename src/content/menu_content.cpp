#include "content/menu_content.h"

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/settings_store.h"

namespace tl {
namespace {

// The notice line stands at the top of every menu screen, over the cards' upper edge.
void BuildNotice(Scene& scene, Object& canvas, GameMenus& menus) {
  Object& line = scene.Create("Notice", &canvas);
  PlaceShaped(line, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {1000.0f, 80.0f}, 40.0f},
              {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}, {1200.0f, 60.0f}, 32.0f});
  UiText& text = AddMenuText(line, "", 40.0f);
  text.backing = kUiNoticeColour;
  menus.notice = &text;
  line.Hide();
}

}  // namespace

GameMenus& BuildMenus(Scene& scene, Object& canvas, MainActivity& level, HintGuide& hints) {
  Object& holder = scene.Create("GameMenus");
  GameMenus& menus = holder.Add<GameMenus>();
  menus.mainActivity = &level;
  menus.hintGuide = &hints;
  menus.settingsStore = scene.FindSingle<SettingsStore>();
  menus.buttonLook = {kUiButtonColour, kUiButtonTextColour};
  menus.dimmedLook = {kUiDimmedButtonColour, kUiDimmedButtonTextColour};
  BuildPauseMenu(scene, canvas, menus);
  BuildLevelSelect(scene, canvas, menus);
  BuildSettings(scene, canvas, menus);
  BuildLevelKinds(scene, canvas, menus);
  BuildNotice(scene, canvas, menus);
  BuildDailyScreens(scene, canvas, menus);
  BuildLevelEditor(scene, canvas, menus);
  return menus;
}

}  // namespace tl
