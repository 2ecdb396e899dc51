#include "platform/game_host.h"

#include "session/game_menus.h"

namespace tl {

bool PressGameKey(Scene& scene, GameKey key) {
  switch (key) {
    case GameKey::Escape:
      return EscapePressed(scene);
    case GameKey::Undo:
    case GameKey::Redo:
      UndoShortcut(scene, key == GameKey::Redo);
      return true;
  }
  return false;
}

}  // namespace tl
