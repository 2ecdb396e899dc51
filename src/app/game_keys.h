#pragma once

#include "platform/desktop/window_game.h"

namespace tl {

class Scene;

// Routes the desktop keys and the menus' Quit of the game on `scene` through `options`: Escape
// closes an open tutorial or goes through the menus, Ctrl+Z and Ctrl+Y undo and redo, and Quit
// closes the window.
void UseGameKeys(Scene& scene, WindowOptions& options);

}  // namespace tl
