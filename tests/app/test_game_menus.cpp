// The menus on the real game screen, pressed and let go through the pointer path as a finger
// would: pause, restart and its question, undo and redo, hint, level select, settings, Escape and
// the panel after the last level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "presentation/motion_choice.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/pan_zoom.h"
#include "session/saved_progress.h"
#include "session/tutorial_manager.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

// The move a winning list of the fixture's level starts with.
const char* const kMove = "path>26";

using Menus = MenuFixture;

TEST_F(Menus, ThePauseButtonOpensTheMenuAndHoldsGameTimeUntilResume) {
  Frames(10);
  Tap("PauseButton");
  ASSERT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_TRUE(scene().timeHeld());
  const float held = scene().time();
  Frames(30);
  EXPECT_EQ(scene().time(), held);

  Tap("PauseMenu/Card/Resume");
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  EXPECT_FALSE(Control("PauseButton").Find("Face/Bar") == nullptr);
  EXPECT_FALSE(scene().Find("Canvas/PauseMenu")->Shown());
  Frames(30);
  EXPECT_GT(scene().time(), held);
}

TEST_F(Menus, TheShadeKeepsTheBoardFromThePointerWhileAMenuIsOpen) {
  Tap("PauseButton");
  // A drag under the menu moves no island.
  Play(kMove);
  EXPECT_EQ(Level().session().MovesText(), "");
}

TEST_F(Menus, RestartAsksOnceWhenThereAreMovesToLose) {
  Play(kMove);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Restart");
  ASSERT_EQ(Game().Open(), MenuScreen::ConfirmRestart);
  EXPECT_EQ(scene().Find("Canvas/RestartQuestion/Card/Title")->Get<UiText>()->text,
            "Restart this level?");
  Tap("RestartQuestion/Card/Cancel");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_EQ(Level().session().MovesText(), kMove);

  Tap("PauseMenu/Card/Restart");
  Tap("RestartQuestion/Card/Restart");
  EXPECT_EQ(Level().session().MovesText(), "");
  EXPECT_EQ(Level().session().SavedMoves(), "");
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  EXPECT_FALSE(scene().timeHeld());
}

TEST_F(Menus, RestartWithoutMovesStartsAfreshWithoutAsking) {
  const Ref<MainActivity> before = &Level();
  Tap("PauseButton");
  Tap("PauseMenu/Card/Restart");
  EXPECT_EQ(before.get(), &Level()) << "the screen was built again";
  EXPECT_EQ(Game().Open(), MenuScreen::None);
}

TEST_F(Menus, UndoAndRedoTakeTheMoveBackAndMakeItAgain) {
  Play(kMove);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Undo");
  EXPECT_EQ(Level().session().MovesText(), "");
  EXPECT_TRUE(Level().CanRedo());
  Tap("PauseButton");
  Tap("PauseMenu/Card/Redo");
  EXPECT_EQ(Level().session().MovesText(), kMove);
  EXPECT_FALSE(Level().CanRedo());
  // Nothing left to redo: the control is dimmed and does nothing.
  Tap("PauseButton");
  EXPECT_EQ(Control("PauseMenu/Card/Redo").Get<UiImage>()->colour, Game().dimmedLook.face);
  EXPECT_EQ(Control("PauseMenu/Card/Redo/Label").Get<UiText>()->colour, Game().dimmedLook.label);
  EXPECT_EQ(Control("PauseMenu/Card/Undo").Get<UiImage>()->colour, Game().buttonLook.face);
  EXPECT_EQ(Control("PauseMenu/Card/Undo/Label").Get<UiText>()->colour, Game().buttonLook.label);
  Tap("PauseMenu/Card/Redo");
  EXPECT_EQ(Level().session().MovesText(), kMove);
}

// Undo works on the screen in play: two undo keys in one frame take back two moves.
TEST_F(Menus, TwoUndoKeysInOneFrameTakeBackTwoMoves) {
  Play("path>26;river>27");
  const Ref<MainActivity> before = &Level();
  UndoShortcut(scene(), false);
  UndoShortcut(scene(), false);
  Frames(2);
  EXPECT_EQ(before.get(), &Level()) << "the screen was built again";
  EXPECT_EQ(Level().session().MovesText(), "");
  EXPECT_EQ(Level().session().SavedMoves(), "");
  EXPECT_TRUE(Level().CanRedo());
}

TEST_F(Menus, HintClosesTheMenuAndAsksTheGuide) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Hint");
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  HintGuide& guide = *scene().FindSingle<HintGuide>();
  EXPECT_TRUE(guide.Searching() || guide.ShownMove());
}

TEST_F(Menus, TheLevelSelectOpensLevelsUpToTheFurthestAndMarksTheWonOnes) {
  Preferences& preferences = scene().preferences();
  AddWonLevel(preferences, 0);
  AddWonLevel(preferences, 2);
  RaiseFurthestLevel(preferences, 5);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  ASSERT_EQ(Game().Open(), MenuScreen::LevelSelect);
  for (int level = 0; level < 50; ++level) {
    SCOPED_TRACE(level);
    const Object& card = Control("LevelSelect/Card/Level " + std::to_string(level + 1));
    EXPECT_EQ(card.Child("Tick")->Shown(), level == 0 || level == 2);
    EXPECT_EQ(card.Child("Padlock")->Shown(), level > 5);
    EXPECT_EQ(card.Get<UiImage>()->colour == Game().currentLevelColour, level == kLevel);
  }
  // A level not reached yet stays shut.
  Tap("LevelSelect/Card/Level 9");
  EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
  EXPECT_EQ(Level().levelNb, kLevel);
  Tap("LevelSelect/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);

  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Level 2");
  EXPECT_EQ(Level().levelNb, 1);
  EXPECT_EQ(Game().Open(), MenuScreen::None);
}

TEST_F(Menus, SettingsChangeAtOnceAndAreRemembered) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  ASSERT_EQ(Game().Open(), MenuScreen::Settings);
  EXPECT_EQ(Control("Settings/Card/Music Value").Get<UiText>()->text, "100 %");
  Tap("Settings/Card/Music Down");
  Tap("Settings/Card/Music Down");
  Tap("Settings/Card/Effects Up");
  Tap("Settings/Card/Effects Down");
  Tap("Settings/Card/Mute Toggle");
  Tap("Settings/Card/Show the board grid Toggle");
  EXPECT_EQ(Control("Settings/Card/Music Value").Get<UiText>()->text, "80 %");
  EXPECT_EQ(Control("Settings/Card/Effects Value").Get<UiText>()->text, "90 %");
  EXPECT_EQ(Control("Settings/Card/Mute Toggle/Label").Get<UiText>()->text, "On");

  // The next screen reads them back from the saved preferences.
  Level().ResetScene();
  Frames(2);
  const Settings saved = ReadSettings(scene().preferences());
  EXPECT_EQ(saved.musicVolume, 80);
  EXPECT_EQ(saved.effectsVolume, 90);
  EXPECT_TRUE(saved.mute);
  EXPECT_TRUE(saved.showGrid);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  EXPECT_EQ(Control("Settings/Card/Music Value").Get<UiText>()->text, "80 %");
  EXPECT_EQ(Control("Settings/Card/Show the board grid Toggle/Label").Get<UiText>()->text, "On");
  Tap("Settings/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
}

// The motion setting goes round system, reduced and full; the screen's effects follow it at once
// and the next screen opens on it: with reduced motion the board is framed from the first frame.
TEST_F(Menus, MotionGoesRoundItsThreeChoicesAndTheNextScreenOpensWithoutTheZoom) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  const std::string toggle = "Settings/Card/Motion Toggle";
  EXPECT_EQ(TextOf(toggle + "/Label"), "System");
  const MotionChoice& choice = *scene().FindSingle<MotionChoice>();
  EXPECT_FALSE(choice.Reduced());
  scene().device().SetPrefersReducedMotion(true);
  EXPECT_TRUE(choice.Reduced()) << "system follows the device's wish";
  scene().device().SetPrefersReducedMotion(false);
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "Reduced");
  EXPECT_TRUE(scene().FindSingle<MotionChoice>()->Reduced());
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "Full");
  EXPECT_EQ(ReadSettings(scene().preferences()).motion, MotionSetting::Full);
  Tap(toggle);
  Tap(toggle);
  EXPECT_EQ(ReadSettings(scene().preferences()).motion, MotionSetting::Reduced);

  Level().ResetScene();
  Frames(2);
  EXPECT_TRUE(scene().FindSingle<MotionChoice>()->Reduced());
  EXPECT_FLOAT_EQ(scene().mainCamera()->size, kPlayCameraSize);
}

// The text size goes round 100, 125 and 150 %; the interface takes it at once and the next screen
// opens with it.
TEST_F(Menus, TextSizeGoesRoundItsThreeSizesAndTheInterfaceTakesIt) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  const std::string toggle = "Settings/Card/Text size Toggle";
  EXPECT_EQ(TextOf(toggle + "/Label"), "100 %");
  const auto scale = [this] { return scene().FindSingle<UiCanvas>()->textScale; };
  EXPECT_EQ(scale(), 1.0f);
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "125 %");
  EXPECT_FLOAT_EQ(scale(), 1.25f);
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "150 %");
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  EXPECT_EQ(ReadSettings(scene().preferences()).textSize, 150);
  Level().ResetScene();
  Frames(2);
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  Tap(toggle);
  EXPECT_EQ(TextOf(toggle + "/Label"), "100 %");
  EXPECT_EQ(scale(), 1.0f);
}

// A volume's "-" is dimmed at 0 % and its "+" at 100 %, where they would do nothing.
TEST_F(Menus, AVolumeStepThatWouldDoNothingIsDimmed) {
  const auto dimmed = [this](const char* path) {
    return Control(path).Get<UiImage>()->colour == Game().dimmedLook.face;
  };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Settings");
  ASSERT_EQ(Control("Settings/Card/Music Value").Get<UiText>()->text, "100 %");
  EXPECT_TRUE(dimmed("Settings/Card/Music Up"));
  EXPECT_FALSE(dimmed("Settings/Card/Music Down"));
  EXPECT_TRUE(dimmed("Settings/Card/Effects Up"));
  for (int step = 0; step < 10; ++step) Tap("Settings/Card/Music Down");
  EXPECT_EQ(Control("Settings/Card/Music Value").Get<UiText>()->text, "0 %");
  EXPECT_TRUE(dimmed("Settings/Card/Music Down"));
  EXPECT_FALSE(dimmed("Settings/Card/Music Up"));
  EXPECT_TRUE(dimmed("Settings/Card/Effects Up")) << "the other row keeps its own state";
}

// A dimmed control pressed says on the notice line what it waits for; one that works, or a
// volume step at its end, says nothing, and the line goes with the screen.
TEST_F(Menus, ADimmedControlSaysWhyWhenPressed) {
  const auto notice = [this]() -> std::string {
    const Object* line = scene().Find("Canvas/Notice");
    return line && line->Shown() ? line->Get<UiText>()->text : "";
  };
  Tap("PauseButton");
  EXPECT_EQ(notice(), "");
  Tap("PauseMenu/Card/Undo");
  EXPECT_EQ(notice(), "There is no move to undo yet.");
  Tap("PauseMenu/Card/Redo");
  EXPECT_EQ(notice(), "There is no undone move to make again.");

  RaiseFurthestLevel(scene().preferences(), 5);
  Tap("PauseMenu/Card/Levels");
  EXPECT_EQ(notice(), "") << "a new screen starts without the last one's notice";
  Tap("LevelSelect/Card/Level 8");
  EXPECT_EQ(notice(), "Level 8 opens when level 7 is won.");
  Tap("LevelSelect/Card/Endless");
  EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
  EXPECT_EQ(notice(), "Endless opens when level 10 is reached.");
  RaiseFurthestLevel(scene().preferences(), 9);
  Tap("LevelSelect/Card/Endless");
  EXPECT_EQ(Game().Open(), MenuScreen::Endless);
  EXPECT_EQ(notice(), "");
  Tap("Endless/Card/Back");
  Tap("LevelSelect/Card/Back");

  Tap("PauseMenu/Card/Settings");
  while (Control("Settings/Card/Music Value").Get<UiText>()->text != "100 %")
    Tap("Settings/Card/Music Up");
  Tap("Settings/Card/Music Up");
  EXPECT_EQ(notice(), "") << "a step at its end needs no reason";
  Tap("Settings/Card/Back");

  Tap("PauseMenu/Card/Resume");
  Play(
      "path>26;river>27;path>37;river>39;path>47;river>48;river>49;river>57;river>59;river>68;"
      "river>69");
  ASSERT_TRUE(Level().LevelEnding());
  Game().OpenPause();
  Tap("PauseMenu/Card/Restart");
  EXPECT_EQ(notice(), "The level is won: there is nothing to restart.");
  Tap("PauseMenu/Card/Hint");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_EQ(notice(), "The level is won: no hint is needed.");
}

TEST_F(Menus, QuitAsksTheWindowToClose) {
  Tap("PauseButton");
  EXPECT_FALSE(Game().QuitChosen());
  Tap("PauseMenu/Card/Quit");
  EXPECT_TRUE(Game().QuitChosen());
}

TEST_F(Menus, EscapeGoesBackOneScreenAndOpensThePauseMenu) {
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  Tap("PauseMenu/Card/Settings");
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  EXPECT_FALSE(scene().timeHeld());
}

// Level 1 opens its tutorial once the opening zoom has ended, about three seconds in; Escape
// closes it before it opens any menu.
class MenusWithTutorial : public Menus {
 protected:
  MenusWithTutorial() : MenuFixture(0) {}
};

TEST_F(MenusWithTutorial, EscapeClosesAnOpenTutorialFirst) {
  Frames(240);
  const TutorialManager& tutorials = *scene().FindSingle<TutorialManager>();
  ASSERT_TRUE(tutorials.panel->Shown());
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_FALSE(tutorials.panel->Shown());
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
}

// The last level, won: the finished panel stands in place of the level-complete panel, and the
// game does not start over by itself.
class LastLevel : public Menus {
 protected:
  LastLevel() : MenuFixture(49) {}
};

TEST_F(LastLevel, WinningItShowsTheFinishedPanelInsteadOfStartingOver) {
  Play(
      "forest>12;forest>13;forest>22;forest>24;forest>26;forest>27;forest>33;path>34;"
      "forest>35;forest>36;path>37;path>45;path>47;path>56;path>57");
  ASSERT_TRUE(Level().LevelEnding());
  session->FinishLevelEnd();
  ASSERT_EQ(Game().Open(), MenuScreen::Finished);
  EXPECT_FALSE(Level().levelCompletePanel->Shown());
  EXPECT_EQ(Level().levelNb, 49) << "the game started over by itself";
  EXPECT_EQ(Control("Finished/Card/Title").Get<UiText>()->text, "You finished\nall 50 levels");
  // Escape leaves the panel standing.
  EXPECT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::Finished);

  Tap("Finished/Card/Levels");
  ASSERT_EQ(Game().Open(), MenuScreen::LevelSelect);
  EXPECT_TRUE(Control("LevelSelect/Card/Level 50/Tick").Shown());
  Tap("LevelSelect/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Finished);
  Tap("Finished/Card/StartOver");
  EXPECT_EQ(Level().levelNb, 0);
}

}  // namespace
}  // namespace tl
