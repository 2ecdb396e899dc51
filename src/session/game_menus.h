#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "engine/text_field.h"
#include "rules/level.h"
#include "rules/level_generator.h"
#include "session/calendar_day.h"

namespace tl {

class HintGuide;
class MainActivity;
class Object;
class Scene;
class SettingsStore;

// The menu screens over the game, at most one open at a time.
enum class MenuScreen {
  None,
  Pause,
  ConfirmRestart,
  LevelSelect,
  Settings,
  Finished,
  Share,
  EnterCode,
  Endless,
  Daily,
  Making,
  // The list of the keys, opened from the settings.
  Keys,
};
inline constexpr size_t kMenuScreenCount = 12;

// The controls and texts of the screens that share a level, take a code and start the other
// kinds of level.
struct LevelKindControls {
  // The share screen: the code, its button's label and how the last share went.
  Ref<UiText> shareCode;
  Ref<UiText> shareAction;
  Ref<UiText> shareStatus;
  // The code entry: its field and the line that says what is wrong with a code.
  Ref<UiTextField> codeField;
  Ref<UiText> codeProblem;
  // The level select's way into endless play, dimmed until it is open.
  Ref<Object> endlessButton;
  // The endless screen's difficulty buttons, easy to expert, and its line about the run.
  std::array<Ref<Object>, 4> difficultyButtons;
  Ref<UiText> endlessInfo;
  // The daily screen: the date, the day's result and the streak.
  Ref<UiText> dailyDate;
  Ref<UiText> dailyResult;
  Ref<UiText> dailyStreak;
};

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
  // The volume rows' "-" and "+" buttons, dimmed at 0 % and at 100 %.
  Ref<Object> musicDown;
  Ref<Object> musicUp;
  Ref<Object> effectsDown;
  Ref<Object> effectsUp;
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
  std::array<Ref<Object>, kMenuScreenCount> screens;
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
  LevelKindControls kinds;
  // Today's date in UTC: the daily puzzle's day (a fixed one in tests).
  std::function<CalendarDay()> today = TodayUtc;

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
  // Opens the list of the keys; its Back returns to the settings.
  void OpenKeys();
  // Goes back from the level select, the settings, the keys or the restart question.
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

  // --- the other kinds of level: share, enter a code, endless, the daily puzzle ---
  // Opens the screen with the current level's code and the way to share it.
  void OpenShare();
  // Shares the code through the platform: its share sheet, or the clipboard.
  void ShareLevel();
  // Opens the screen with the code field, empty and focused.
  void OpenEnterCode();
  // Plays the code in the field (a pasted link's code too), or says what is wrong with it.
  void PlayEnteredCode();
  // Opens the choice of difficulty for endless play, when it is open.
  void OpenEndless();
  // Plays the endless run's next level at `difficulty` (0 easy to 3 expert).
  void StartEndless(int difficulty);
  // True once the player has reached level 10 or finished every level: endless play is open.
  bool EndlessOpen() const;
  // Opens the daily puzzle's screen: today's date, the day's result and the streak.
  void OpenDaily();
  // Plays today's puzzle, resuming it when it is in progress.
  void PlayDaily();

  // True while a new level is being made for endless play or the daily puzzle.
  bool Making() const { return making_ != nullptr; }

  // Makes the level being made a piece further, within a few milliseconds, and plays it once
  // done; follows the outcome of a share on the share screen.
  void OnFrame(float dt) override;

 private:
  void Show(MenuScreen screen);
  // Brings the dimmed controls, the level marks and the setting texts up to date.
  void Refresh();
  void RefreshLevels();
  void RefreshSettings();
  void RefreshShare();
  // The share screen's status line, from the outcome of the last share.
  void RefreshShareStatus();
  void RefreshDaily();
  void RefreshEndless();
  // Opens one of the other kinds' screens, remembering where Back leads from it.
  void ShowKind(MenuScreen screen);
  // Starts making the level of `origin` (endless or daily) behind the "Making a new level" line;
  // a level already saved in progress for it resumes instead.
  void Make(const rules::LevelOrigin& origin);

  // The level controller, unless this screen is already on its way out: a level or the next one
  // asked for again before the new screen is built (two keys in one frame) is ignored.
  MainActivity* LevelToChange();

  MenuScreen open_ = MenuScreen::None;
  bool leaving_ = false;
  MenuScreen levelSelectFrom_ = MenuScreen::Pause;
  MenuScreen kindFrom_ = MenuScreen::Pause;
  // The level being made, a piece each frame, and where it comes from; shared, as a component
  // copy would share it, since the work cannot be copied.
  std::shared_ptr<rules::LevelGeneration> making_;
  rules::LevelOrigin makingOrigin_;
  bool quitChosen_ = false;
};

// Escape pressed on the desktop: puts an island the keys hold back, else closes an open tutorial,
// otherwise goes back through the menus. Returns false only on a screen without menus, which then
// closes.
bool EscapePressed(Scene& scene);

// Ctrl+Z and Ctrl+Y on the desktop: undo (`redo` false) or redo the last move of the level.
void UndoShortcut(Scene& scene, bool redo);

}  // namespace tl
