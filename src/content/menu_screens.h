#pragma once

namespace tl {

class GameMenus;
class LevelEditorScreen;
class Object;
class Scene;

// The pause button and the pause menu with its restart question, wired to `menus`.
void BuildPauseMenu(Scene& scene, Object& canvas, GameMenus& menus);
// The level select with a card for each of the 50 levels, and the panel after the last level.
void BuildLevelSelect(Scene& scene, Object& canvas, GameMenus& menus);
// The screens that share the current level, take a typed code, choose the endless run's
// difficulty and show the making of a level.
void BuildLevelKinds(Scene& scene, Object& canvas, GameMenus& menus);
// The daily puzzle's screens: its own with the countdown, its win panel, its statistics and its
// archive of past days.
void BuildDailyScreens(Scene& scene, Object& canvas, GameMenus& menus);
// The level editor's start screen and the editor, wired to `menus`.
LevelEditorScreen& BuildLevelEditor(Scene& scene, Object& canvas, GameMenus& menus);
// The settings: music and effects volumes in steps of 10 %, mute and the board grid, and the way
// to the list of the keys.
void BuildSettings(Scene& scene, Object& canvas, GameMenus& menus);
// The list of the keys and what each does.
void BuildKeysScreen(Scene& scene, Object& canvas, GameMenus& menus);

}  // namespace tl
