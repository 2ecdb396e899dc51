#include "content/menu_content.h"

#include "content/menu_screens.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/settings_store.h"

namespace tl {

GameMenus& BuildMenus(Scene& scene, Object& canvas, MainActivity& level, HintGuide& hints) {
  Object& holder = scene.Create("GameMenus");
  GameMenus& menus = holder.Add<GameMenus>();
  menus.mainActivity = &level;
  menus.hintGuide = &hints;
  menus.settingsStore = scene.FindSingle<SettingsStore>();
  BuildPauseMenu(scene, canvas, menus);
  BuildLevelSelect(scene, canvas, menus);
  BuildSettings(scene, canvas, menus);
  BuildLevelKinds(scene, canvas, menus);
  BuildLevelEditor(scene, canvas, menus);
  return menus;
}

}  // namespace tl
