#pragma once

namespace tl {

class Scene;

// Builds the whole game screen, in this start order: the sound manager, the camera, the
// background grid, the stored board, the hidden "Library" with the island templates (the island
// template itself stands shown at the root), the palette area "PaletteGrid" with its four slots,
// the tutorial holder, the interface canvas, the fireworks generator and, last, the level
// controller, whose start handler then builds the saved level in the first frame. Suits
// `Scene::SetBuilder`, so a reload builds the screen anew.
void BuildGameScreen(Scene& scene);

}  // namespace tl
