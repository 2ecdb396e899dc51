#include "app/game_keys.h"

#include <memory>

#include "engine/ref.h"
#include "engine/scene.h"
#include "session/game_menus.h"

namespace tl {

void UseGameKeys(Scene& scene, WindowOptions& options) {
  options.onEscape = [&scene] { return EscapePressed(scene); };
  options.onUndo = [&scene](bool redo) { UndoShortcut(scene, redo); };
  // Found again only after a reload replaced the menus, not searched for every frame.
  auto menus = std::make_shared<Ref<GameMenus>>();
  options.quitRequested = [&scene, menus] {
    if (!*menus) *menus = scene.FindSingle<GameMenus>();
    const GameMenus* live = menus->get();
    return live && live->QuitChosen();
  };
}

}  // namespace tl
