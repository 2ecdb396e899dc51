#pragma once

namespace tl {

class HexGrid;
class HintGuide;
class MainActivity;
class Object;
class Scene;

// The hint control of the game screen: a "Hint" button on `canvas` (top right on portrait
// screens, in the column right of the board on landscape ones), the line under it that says the
// search is working or gave up, and the `HintGuide` the button calls, which a menu can call as
// well.
HintGuide& BuildHintControl(Scene& scene, Object& canvas, MainActivity& level, HexGrid& grid);

}  // namespace tl
