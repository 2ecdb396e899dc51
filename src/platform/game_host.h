#pragma once

namespace tl {

class Scene;

// The keys the game answers on every platform.
enum class GameKey { Escape, Undo, Redo };

// Hands `key` to the game on `scene`: Escape closes an open tutorial or goes back through the
// menus, Undo and Redo take back or make again the last move. False when the game has no use for
// it (Escape on a screen without menus).
bool PressGameKey(Scene& scene, GameKey key);

}  // namespace tl
