#pragma once

namespace tl {

class Scene;

// The keys the game answers on every platform.
enum class GameKey {
  Escape,
  Undo,
  Redo,
  Up,
  Down,
  Left,
  Right,
  // Tab and Shift+Tab.
  Next,
  Previous,
  // Space and Enter.
  Choose,
  // The number keys 1 to 4: the forest, path, river and village palettes.
  Forest,
  Path,
  River,
  Village,
  // Delete and Backspace.
  SendBack,
  Hint,
};

// Hands `key` to the game on `scene`: Escape puts back an island the keys hold, closes an open
// tutorial or goes back through the menus, Undo and Redo take back or make again the last move,
// the arrows, Tab, Choose and the palette keys play the board and move through the screens'
// controls. False when the game has no use for it (Escape on a screen without menus).
bool PressGameKey(Scene& scene, GameKey key);

}  // namespace tl
