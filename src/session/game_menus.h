#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "engine/sharing.h"
#include "engine/text_field.h"
#include "rules/level.h"
#include "rules/level_generator.h"
#include "session/calendar_day.h"
#include "session/daily_controls.h"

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
  DailyWon,
  DailyStats,
  DailyArchive,
  // The list of the keys, opened from the settings.
  Keys,
  MakeLevel,
  Editor,
  // The list of languages, opened from the settings.
  Language,
};
inline constexpr size_t kMenuScreenCount = 18;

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
  // The endless screen's difficulty buttons, easy to expert, each with the "Chosen" tick the
  // difficulty being played (or last won) wears, and its line about the run.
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

// The name of the vibration row where the device cannot vibrate: the setting is dimmed and off.
inline constexpr const char* kNoVibrationName = "Vibration\nnot on this device";

// The settings screen's value texts, rewritten whenever a setting changes.
struct SettingsTexts {
  Ref<UiText> music;
  Ref<UiText> effects;
  Ref<UiText> mute;
  Ref<UiText> grid;
  // The language row's button label: the chosen language named in itself, or "System".
  Ref<UiText> language;
  Ref<UiText> motion;
  Ref<UiText> textSize;
  // The vibration row's name, which says so where the device has no motor, and its button.
  Ref<UiText> vibrationName;
  Ref<UiText> vibration;
  Ref<Object> vibrationButton;
  // The volume rows' "-" and "+" buttons, dimmed at 0 % and at 100 %.
  Ref<Object> musicDown;
  Ref<Object> musicUp;
  Ref<Object> effectsDown;
  Ref<Object> effectsUp;
};

// How a menu button is drawn: its face and its label.
struct ButtonLook {
  glm::vec4 face{1.0f};
  glm::vec4 label{0.0f, 0.0f, 0.0f, 1.0f};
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
  // The line over the menus that says why a dimmed control did nothing; hidden until one is
  // pressed, and again when the screen changes.
  Ref<UiText> notice;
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
  // Menu buttons as they are drawn, and while they would do nothing: dimmed by the face, the
  // label kept readable on it.
  ButtonLook buttonLook;
  ButtonLook dimmedLook;
  SettingsTexts settingsTexts;
  LevelKindControls kinds;
  DailyControls daily;
  // The time in seconds since 1970-01-01 00:00 UTC: the daily puzzle's day and its countdown
  // (a fixed time in tests).
  std::function<int64_t()> clock = UtcSecondsNow;

  // Today's UTC date by `clock`.
  CalendarDay Today() const { return DayAt(clock()); }

  // The screen open now.
  MenuScreen Open() const { return open_; }
  // Opens the pause menu.
  void OpenPause();
  // Closes every menu and lets game time run again.
  void Resume();
  // Escape on the desktop: goes back one screen, or opens the pause menu when none is open.
  void Escape();
  // Restarts the level, asking first when there are moves to lose; once the level ended, says
  // there is nothing to restart.
  // The menu closes on the level started afresh.
  void ChooseRestart();
  // Restarts the level after the question was answered yes.
  void ConfirmRestart();
  // Takes the last move back or makes the last undone one again on the board; the menu stays
  // open, so either can be pressed again. Pressed in the pause menu with nothing to take back or
  // make again, they say so.
  void Undo();
  void Redo();
  // Closes the menu and asks the hint guide for the next move; once the level is won, says there
  // is none to give.
  void Hint();
  // Opens the level select; its Back returns to the screen it was opened from.
  void OpenLevelSelect();
  // Starts level index `level` when it is open (reached); the current level in play just resumes.
  // A level not reached yet says which win opens it.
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
  // Opens the list of languages; its Back returns to the settings.
  void OpenLanguages();
  // Keeps `code` as the language (empty for the system's) and shows the game in it.
  void ChooseLanguage(const std::string& code);
  // Moves the motion setting on: system, reduced, full, and round again.
  void CycleMotion();
  // Moves the text size on: 100, 125, 150 % and round again.
  void CycleTextSize();
  // Switches vibration on or off; nothing where the device cannot vibrate.
  void ToggleVibration();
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
  // Opens the screen with the code field focused, holding what was typed there before until a
  // code was played.
  void OpenEnterCode();
  // Plays the code in the field (a pasted link's code too), or says what is wrong with it.
  void PlayEnteredCode();
  // The field was edited: what was said about the code before no longer holds.
  void CodeEdited();
  // Opens the choice of difficulty for endless play, when it is open; otherwise says when it opens.
  void OpenEndless();
  // Plays the endless run's next level at `difficulty` (0 easy to 3 expert).
  void StartEndless(int difficulty);
  // True once the player has reached level 10 or finished every level: endless play is open.
  bool EndlessOpen() const;
  // Opens the daily puzzle's screen: today's date, the day's result and the streak.
  void OpenDaily();
  // Plays today's puzzle, resuming it when it is in progress.
  void PlayDaily();
  // Shows the daily puzzle's own win panel in place of the level-complete panel: the day, the
  // moves against the fewest known, the streak and the countdown to the next puzzle.
  void ShowDailyWon();
  // Shares the won day's result (see `DailyShareText`) through the share sheet, or copies it.
  void ShareDailyResult();
  // Opens the daily statistics; Back returns to the screen it was opened from.
  void OpenDailyStats();
  // Opens the archive on the month of today's puzzle.
  void OpenDailyArchive();
  // Shows the archive's month before or after the one shown, within the first puzzle's month
  // and today's.
  void ShowEarlierMonth();
  void ShowLaterMonth();
  // Plays the day of the archive's calendar cell `cell` (0 the top left), when it holds a day
  // from the first puzzle's to today's: the day's own puzzle, the same for everyone.
  void PlayArchiveDay(int cell);
  // The first day of the month the archive shows.
  CalendarDay ArchiveMonth() const { return archiveMonth_; }

  // --- the level editor ---
  // Opens the editor's start screen (its Back returns to the screen it was opened from) or the
  // editor itself (its Back returns to the start screen).
  void OpenMakeLevel();
  void OpenEditor();
  // Opens the share screen with `level`'s code in place of the current level's; its Back returns
  // to the editor.
  void OpenShareOf(rules::Level level);

  // True while a new level is being made for endless play or the daily puzzle.
  bool Making() const { return making_ != nullptr; }

  // Makes the level being made a piece further, within a few milliseconds, and plays it once
  // done; follows the outcome of a share on the share screen.
  void OnFrame(float dt) override;

 private:
  void Show(MenuScreen screen);
  // Shows `why` on the notice line: what a dimmed control would need to do something.
  void Explain(const std::string& why);
  // Draws `control` in the dimmed look while it would do nothing, in the usual one otherwise.
  void SetDimmed(Object* control, bool dimmed) const;
  // Brings the dimmed controls, the level marks and the setting texts up to date.
  void Refresh();
  void RefreshLevels();
  void RefreshSettings();
  void RefreshShare();
  // The share screen's status line, from the outcome of the last share.
  void RefreshShareStatus();
  void RefreshDaily();
  void RefreshDailyWon();
  void RefreshDailyStats();
  void RefreshArchive();
  // The countdown on the daily screen and the win panel, and the win panel's share status: they
  // change once a minute, or when a share is answered.
  void RefreshDailyClock();
  // The day of the archive's cell `cell` in the month shown, if the cell holds one of its days.
  std::optional<CalendarDay> ArchiveDay(int cell) const;
  void RefreshEndless();
  // Opens one of the other kinds' screens, remembering where Back leads from it.
  void ShowKind(MenuScreen screen);
  // Starts making the level of `origin` (endless or daily) behind the "Making a new level" line;
  // a level already saved in progress for it resumes instead.
  void Make(const rules::LevelOrigin& origin);

  // The level the share screen shares: the one `OpenShareOf` gave, else the current level.
  std::optional<rules::Level> LevelToShare() const;

  // The level controller, unless this screen is already on its way out: a level or the next one
  // asked for again before the new screen is built (two keys in one frame) is ignored.
  MainActivity* LevelToChange();

  MenuScreen open_ = MenuScreen::None;
  bool leaving_ = false;
  MenuScreen levelSelectFrom_ = MenuScreen::Pause;
  MenuScreen kindFrom_ = MenuScreen::Pause;
  MenuScreen statsFrom_ = MenuScreen::Daily;
  CalendarDay archiveMonth_;
  // The level being made, a piece each frame, and where it comes from; shared, as a component
  // copy would share it, since the work cannot be copied.
  std::shared_ptr<rules::LevelGeneration> making_;
  rules::LevelOrigin makingOrigin_;
  // The drawing the share screen shares, while it is open from the editor.
  std::optional<rules::Level> sharedDrawing_;
  bool quitChosen_ = false;
};

// The share screens' line for how a share went: "Sharing...", "Shared.", `copied` or `failed`, or
// nothing before a share.
std::string ShareStatusLine(ShareOutcome outcome, std::string_view copied, std::string_view failed);

// Escape pressed on the desktop: puts an island the keys hold back, else closes an open tutorial,
// otherwise goes back through the menus. Returns false only on a screen without menus, which then
// closes.
bool EscapePressed(Scene& scene);

// Ctrl+Z and Ctrl+Y on the desktop: undo (`redo` false) or redo the last move of the level.
void UndoShortcut(Scene& scene, bool redo);

}  // namespace tl
