#pragma once

namespace tl {

// What the page's mirror of the screen asks of the game: a control pressed, a cell or a palette
// chosen, a cell looked at (focused), the totals read out.
enum class MirrorAction { Control = 0, Cell = 1, Palette = 2, Look = 3, Totals = 4 };

// Hands the page's mirror the screen's description (JSON, see ScreenMirror::Description).
void PublishToPageMirror(const char* description);

}  // namespace tl
