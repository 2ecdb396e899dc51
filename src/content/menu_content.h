#pragma once

namespace tl {

class GameMenus;
class HintGuide;
class MainActivity;
class Object;
class Scene;

// The menus of the game screen on `canvas`, drawn over everything built before them: the pause
// button (top left on portrait screens, beside the Hint button on landscape ones), the pause
// menu, the restart question, the level select, the settings and the panel after the last level,
// with the `GameMenus` that runs them for `level` (the menu's Hint asks `hints`).
GameMenus& BuildMenus(Scene& scene, Object& canvas, MainActivity& level, HintGuide& hints);

}  // namespace tl
