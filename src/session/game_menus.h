#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"

namespace tl {

class HintGuide;
class MainActivity;
class Object;
class Scene;
class SettingsStore;

// The menu screens over the game, at most one open at a time.
enum class MenuScreen { None, Pause, ConfirmRestart, LevelSelect, Settings, Finished };

// One level's control on the level select: its card and the marks it wears.
struct LevelButton {
  Ref<Object> card;
  Ref<UiText> number;
  // The tick of a won level.
  Ref<Object> tick;
  // The padlock of a level not reached yet.
  Ref<Object> padlock;
};

// The settings screen's value texts, rewritten whenever a setting changes.
struct SettingsTexts {
  Ref<UiText> music;
  Ref<UiText> effects;
  Ref<UiText> mute;
  Ref<UiText> grid;
};

// What the menus do: the pause menu and its actions, the restart question, the level select, the
// settings and the panel after the last level. Game time is held while a menu is open during play.
class GameMenus : public ComponentOf<GameMenus> {
 public:
  Ref<MainActivity> mainActivity;
  Ref<HintGuide> hintGuide;
  // The settings the settings screen shows and changes.
  Ref<SettingsStore> settingsStore;
  // The screens, indexed by `MenuScreen` (None has no object).
  std::array<Ref<Object>, 6> screens;
  // The on-screen button that opens the pause menu.
  Ref<Object> pauseButton;
  // Pause menu controls that are dimmed while they would do nothing.
  Ref<Object> undoButton;
  Ref<Object> redoButton;
  Ref<Object> restartButton;
  Ref<Object> hintButton;
  // The 50 level controls, in level order.
  std::vector<LevelButton> levelButtons;
  // The level cards' tints: the current level, another open one, one not reached yet.
  glm::vec4 currentLevelColour{1.0f};
  glm::vec4 openLevelColour{1.0f};
  glm::vec4 lockedLevelColour{1.0f};
  // The number colours on the current card and on the others.
  glm::vec4 currentNumberColour{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 numberColour{1.0f};
  SettingsTexts settingsTexts;

  // The screen open now.
  MenuScreen Open() const { return open_; }
  // Opens the pause menu.
  void OpenPause();
  // Closes every menu and lets game time run again.
  void Resume();
  // Escape on the desktop: goes back one screen, or opens the pause menu when none is open.
  void Escape();
  // Restarts the level, asking first when there are moves to lose; nothing once the level ended.
  // The menu closes on the level started afresh.
  void ChooseRestart();
  // Restarts the level after the question was answered yes.
  void ConfirmRestart();
  // Takes the last move back or makes the last undone one again on the board; the menu stays
  // open, so either can be pressed again.
  void Undo();
  void Redo();
  // Closes the menu and asks the hint guide for the next move.
  void Hint();
  // Opens the level select; its Back returns to the screen it was opened from.
  void OpenLevelSelect();
  // Starts level index `level` when it is open (reached); the current level in play just resumes.
  void PickLevel(int level);
  // Opens the settings screen.
  void OpenSettings();
  // Goes back from the level select, the settings or the restart question.
  void Back();
  // Moves the music or effects volume by `step` percent, kept within 0 to 100.
  void StepMusic(int step);
  void StepEffects(int step);
  void ToggleMute();
  void ToggleGrid();
  // Asks for the game to close; the window reads `QuitChosen`.
  void Quit() { quitChosen_ = true; }
  bool QuitChosen() const { return quitChosen_; }
  // The level-complete panel's control: reloads the screen for the level stored next.
  void Next();
  // Shows the panel that the last level's win brings up in place of the level-complete panel.
  void ShowFinished();

  // True for a level index the level select lets the player start.
  bool LevelOpen(int level) const;

 private:
  void Show(MenuScreen screen);
  // Brings the dimmed controls, the level marks and the setting texts up to date.
  void Refresh();
  void RefreshLevels();
  void RefreshSettings();

  // The level controller, unless this screen is already on its way out: a level or the next one
  // asked for again before the new screen is built (two keys in one frame) is ignored.
  MainActivity* LevelToChange();

  MenuScreen open_ = MenuScreen::None;
  bool leaving_ = false;
  MenuScreen levelSelectFrom_ = MenuScreen::Pause;
  bool quitChosen_ = false;
};

// Escape pressed on the desktop: closes an open tutorial, otherwise goes back through the menus.
// Returns false only on a screen without menus, which then closes.
bool EscapePressed(Scene& scene);

// Ctrl+Z and Ctrl+Y on the desktop: undo (`redo` false) or redo the last move of the level.
void UndoShortcut(Scene& scene, bool redo);

}  // namespace tl
