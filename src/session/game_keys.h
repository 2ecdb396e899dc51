#pragma once

#include <cstddef>

#include "engine/screen_step.h"

namespace tl {

class Scene;

// The keys of play and of the screens, the same on every platform. Each returns whether the
// game used the key, and shows where the keys act (the board cursor or the focus ring).

// An arrow: moves the board cursor while the board is in play, else the focus among the
// screen's controls.
bool ArrowPressed(Scene& scene, ScreenDirection direction);
// Tab (`back` for Shift+Tab): the next control of the screen, passing by the board in play.
bool TabPressed(Scene& scene, bool back);
// Space or Enter: presses the focused control; on the board drops the held island, or picks up
// the one under the cursor.
bool ChoosePressed(Scene& scene);
// A number key: takes the island of palette slot `slot` (0 forest, 1 path, 2 river, 3 village)
// and holds it over the cursor's cell.
bool PaletteKeyPressed(Scene& scene, size_t slot);
// Delete or Backspace: sends the held island (or the one under the cursor) back to its palette.
bool SendBackPressed(Scene& scene);
// H: shows a hint during play or from the pause menu, as the Hint buttons do.
bool HintPressed(Scene& scene);

}  // namespace tl
