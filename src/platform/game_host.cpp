#include "platform/game_host.h"

#include "session/game_keys.h"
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
    case GameKey::Up:
      return ArrowPressed(scene, ScreenDirection::Up);
    case GameKey::Down:
      return ArrowPressed(scene, ScreenDirection::Down);
    case GameKey::Left:
      return ArrowPressed(scene, ScreenDirection::Left);
    case GameKey::Right:
      return ArrowPressed(scene, ScreenDirection::Right);
    case GameKey::Next:
    case GameKey::Previous:
      return TabPressed(scene, key == GameKey::Previous);
    case GameKey::Choose:
      return ChoosePressed(scene);
    case GameKey::Forest:
    case GameKey::Path:
    case GameKey::River:
    case GameKey::Village:
      return PaletteKeyPressed(scene,
                               static_cast<size_t>(key) - static_cast<size_t>(GameKey::Forest));
    case GameKey::SendBack:
      return SendBackPressed(scene);
    case GameKey::Hint:
      return HintPressed(scene);
  }
  return false;
}

}  // namespace tl
