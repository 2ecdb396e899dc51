#pragma once

namespace tl {

class GameMenus;
class HexGrid;
class MainActivity;
class Object;
class Scene;
class TutorialManager;

// The keys' focus with its ring on `canvas` (built last there, so drawn over the menus) and the
// board cursor with its ring on the board, both hidden until a key is used.
void BuildKeyControls(Scene& scene, Object& canvas, MainActivity& level, HexGrid& grid,
                      GameMenus& menus, TutorialManager& tutorials);

}  // namespace tl
