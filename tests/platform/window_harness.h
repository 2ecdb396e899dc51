#pragma once

#include <memory>
#include <string>

#include "platform/desktop/window_game.h"

namespace tl {

class Scene;

// Whether the window library reaches a display; `why` says what failed when not.
bool DisplayReachable(std::string& why);

// Opens the game window on `scene` for a test; null, with the reason in `why`, when it does not
// open.
std::unique_ptr<GameWindow> OpenTestWindow(Scene& scene, const WindowOptions& options,
                                           std::string& why);

// Leaves focus, pointer and redraws to the test alone: other windows on the same display (tests
// run side by side) would otherwise take the focus, pass under the pointer or uncover the window
// at any time.
void IsolateFromDisplay(GameWindow& window);

}  // namespace tl
