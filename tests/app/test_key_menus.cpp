// The screens by keys on the real game screen: the focus starts on each screen's main action,
// Tab and Shift+Tab go through the controls in order, the arrows by their places, Enter and
// Space press them, a ring shows the focus until the pointer is used, and the board takes its
// place in the order while the level is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "rules/move.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"
#include "tests/app/key_player.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

// The pause menu's controls in their order, two across on the card.
const std::vector<std::string> kPauseOrder = {"Resume", "Restart",  "Undo",  "Redo",      "Hint",
                                              "Levels", "Settings", "Share", "EnterCode", "Quit"};

class KeyMenus : public MenuFixture {
 protected:
  KeyMenus() : keys(*session) {}
  explicit KeyMenus(int level) : MenuFixture(level), keys(*session) {}

  // The name of the focused control's object, or "" while the keys rest on the board.
  std::string Focused() {
    const Component* control = keys.focus().Focused();
    return control ? control->object().name() : "";
  }
  const Object& Ring() { return *scene().Find("Canvas/FocusRing"); }

  KeyPlayer keys;
};

TEST_F(KeyMenus, EscapeOpensThePauseMenuWithTheFocusOnResume) {
  EXPECT_FALSE(Ring().Shown());
  keys.Press(GameKey::Escape);
  ASSERT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_EQ(Focused(), "Resume");
  ASSERT_TRUE(Ring().Shown());
  // The ring stands around the control: its outer edges enclose the control's rectangle.
  const glm::vec2 size = scene().screenSize();
  const PixelRect control = Control("PauseMenu/Card/Resume").Get<UiRect>()->ScreenRect(size);
  const PixelRect top = Ring().ChildAt(0).Get<UiRect>()->ScreenRect(size);
  const PixelRect left = Ring().ChildAt(2).Get<UiRect>()->ScreenRect(size);
  EXPECT_LT(top.y + top.h, control.y + 0.5f);
  EXPECT_LT(left.x + left.w, control.x + 0.5f);
  EXPECT_GT(top.x + top.w, control.x + control.w);
  EXPECT_GT(left.y + left.h, control.y + control.h);
}

TEST_F(KeyMenus, TabGoesThroughThePauseMenuInOrderAndWraps) {
  keys.Press(GameKey::Escape);
  std::vector<std::string> forward{Focused()};
  for (size_t k = 1; k <= kPauseOrder.size(); ++k) {
    keys.Press(GameKey::Next);
    forward.push_back(Focused());
  }
  std::vector<std::string> expected = kPauseOrder;
  expected.push_back("Resume");
  EXPECT_EQ(forward, expected);
  keys.Press(GameKey::Previous);
  EXPECT_EQ(Focused(), "Quit");
  keys.Press(GameKey::Previous);
  EXPECT_EQ(Focused(), "EnterCode");
}

TEST_F(KeyMenus, ArrowsMoveByTheControlsPlaces) {
  keys.Press(GameKey::Escape);
  struct Step {
    GameKey key;
    const char* focused;
  };
  const Step steps[] = {
      {GameKey::Down, "Undo"},      {GameKey::Right, "Redo"},  {GameKey::Up, "Restart"},
      {GameKey::Left, "Resume"},    {GameKey::Left, "Resume"}, {GameKey::Up, "Resume"},
      {GameKey::Down, "Undo"},      {GameKey::Down, "Hint"},   {GameKey::Down, "Settings"},
      {GameKey::Down, "EnterCode"},
  };
  for (const Step& step : steps) {
    keys.Press(step.key);
    EXPECT_EQ(Focused(), step.focused);
  }
}

TEST_F(KeyMenus, EnterAndSpacePressTheFocusedControl) {
  keys.Press(GameKey::Escape);
  while (Focused() != "Settings") keys.Press(GameKey::Next);
  keys.Press(GameKey::Choose);
  ASSERT_EQ(Game().Open(), MenuScreen::Settings);
  EXPECT_EQ(Focused(), "Music Down") << "a screen without a main action starts on its first";
  const std::string before = TextOf("Settings/Card/Music Value");
  keys.Press(GameKey::Choose);
  EXPECT_NE(TextOf("Settings/Card/Music Value"), before) << "Space did not press the minus";
  keys.Press(GameKey::Escape);
  ASSERT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_EQ(Focused(), "Resume");
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Game().Open(), MenuScreen::None);
  EXPECT_EQ(Focused(), "") << "back in play the keys rest on the board";
}

TEST_F(KeyMenus, TheLevelSelectStartsOnTheLevelPlayedAndItsCellsGoByArrows) {
  Level();
  Game().OpenLevelSelect();
  keys.Press(GameKey::Right);
  EXPECT_EQ(Focused(), "Level 4") << "the first key shows the focus where it starts";
  keys.Press(GameKey::Right);
  EXPECT_EQ(Focused(), "Level 5");
  keys.Press(GameKey::Down);
  EXPECT_EQ(Focused(), "Level 10");
  keys.Press(GameKey::Left);
  EXPECT_EQ(Focused(), "Level 9");
  // A level not reached yet stays locked to the keys as to the pointer.
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
}

TEST_F(KeyMenus, DuringPlayTabVisitsPauseAndHintAndComesBackToTheBoard) {
  keys.Press(GameKey::Next);
  EXPECT_EQ(Focused(), "PauseButton");
  keys.Press(GameKey::Next);
  EXPECT_EQ(Focused(), "HintButton");
  keys.Press(GameKey::Next);
  EXPECT_EQ(Focused(), "");
  keys.Press(GameKey::Previous);
  EXPECT_EQ(Focused(), "HintButton");
  keys.Press(GameKey::Previous);
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  EXPECT_EQ(Focused(), "Resume");
}

TEST_F(KeyMenus, ThePointerHidesTheRingUntilTheNextKey) {
  keys.Press(GameKey::Escape);
  ASSERT_TRUE(Ring().Shown());
  scene().PointerMove({10.0f, 10.0f});
  Frames(1);
  EXPECT_FALSE(Ring().Shown());
  keys.Press(GameKey::Next);
  EXPECT_TRUE(Ring().Shown());
  EXPECT_EQ(Focused(), "Restart");
}

TEST_F(KeyMenus, TheKeysScreenIsReachedFromTheSettingsAndGoesBackThere) {
  Game().OpenSettings();
  // The first Tab shows the focus on the first control; Keys stands before Back at the foot.
  const std::vector<std::string> order = {"Music Down",
                                          "Music Up",
                                          "Effects Down",
                                          "Effects Up",
                                          "Mute Toggle",
                                          "Show the board grid Toggle",
                                          "Motion Toggle",
                                          "Text size Toggle",
                                          "Vibration Toggle",
                                          "Language Toggle",
                                          "Keys",
                                          "Back"};
  std::vector<std::string> seen;
  for (size_t k = 0; k < order.size(); ++k) {
    keys.Press(GameKey::Next);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, order);
  keys.Press(GameKey::Previous);
  ASSERT_EQ(Focused(), "Keys");
  keys.Press(GameKey::Choose);
  ASSERT_EQ(Game().Open(), MenuScreen::Keys);
  EXPECT_EQ(TextOf("Keys/Card/Title"), "Keys");
  EXPECT_NE(scene().Find("Canvas/Keys/Card/1 2 3 4"), nullptr);
  EXPECT_EQ(Focused(), "Back");
  keys.Press(GameKey::Escape);
  EXPECT_EQ(Game().Open(), MenuScreen::Settings);
  Game().OpenKeys();
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Game().Open(), MenuScreen::Settings) << "Back on the keys leads to the settings";
}

TEST_F(KeyMenus, HShowsAHintInPlayAndFromThePauseMenuOnly) {
  const HintGuide& hints = *scene().FindSingle<HintGuide>();
  EXPECT_TRUE(keys.Press(GameKey::Hint));
  Frames(1);
  ASSERT_TRUE(hints.ShownMove().has_value());
  EXPECT_EQ(rules::MoveText(*hints.ShownMove()), "path>26");

  Game().OpenSettings();
  EXPECT_FALSE(keys.Press(GameKey::Hint)) << "H closed the settings";
  EXPECT_EQ(Game().Open(), MenuScreen::Settings);
  Game().OpenPause();
  EXPECT_TRUE(keys.Press(GameKey::Hint));
  EXPECT_EQ(Game().Open(), MenuScreen::None);
}

TEST_F(KeyMenus, DuringPlayThePointerSendsTheKeysBackToTheBoard) {
  keys.Press(GameKey::Next);
  ASSERT_EQ(Focused(), "PauseButton");
  scene().PointerMove({5.0f, 900.0f});
  Frames(1);
  EXPECT_EQ(Focused(), "");
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Game().Open(), MenuScreen::None) << "Space pressed a control the ring no longer showed";
}

// The first level: its tutorial card and, once won, its level-complete panel.
class KeyPanels : public KeyMenus {
 protected:
  KeyPanels() : KeyMenus(0) {}
};

TEST_F(KeyPanels, TheTutorialsOkAndTheNextLevelAreWhereTheFocusStarts) {
  ASSERT_TRUE(keys.RunUntil([&] { return keys.TutorialOpen(); }, 10.0f));
  keys.Press(GameKey::Down);
  EXPECT_EQ(Focused(), "Close");
  EXPECT_NE(keys.cursor().Cell(), 37) << "the board took an arrow under the tutorial card";
  keys.Press(GameKey::Choose);
  EXPECT_FALSE(keys.TutorialOpen());

  keys.Press(GameKey::Path);
  keys.Press(GameKey::Down);
  keys.Press(GameKey::Choose);
  const Ref<Object> panel = Level().levelCompletePanel;
  ASSERT_TRUE(keys.RunUntil([&] { return panel && panel->Shown(); }, 15.0f));
  Frames(1);
  EXPECT_EQ(Focused(), "Next") << "the panel that came up did not take the focus";
  keys.Press(GameKey::Choose);
  Frames(2);
  EXPECT_EQ(Level().levelText->text, "Level 2 of 50");
}

}  // namespace
}  // namespace tl
