// The game in its own window played by the keyboard's keys: the first level is won by 2, Down
// and Space after Enter closes its tutorial, and the level-complete panel's Next Level is pressed
// with Enter; Tab and Space go through the pause menu.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "engine/key_focus.h"
#include "engine/object.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

class WindowKeys : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(0)); }

  // A key pressed and let go, then a frame.
  void Key(int key, int mods = 0) {
    window->OnKey(key, GLFW_PRESS, mods);
    window->OnKey(key, GLFW_RELEASE, mods);
    ASSERT_TRUE(window->Step());
  }
  bool TutorialOpen() const {
    const TutorialManager* tutorials = scene.FindSingle<TutorialManager>();
    return tutorials && tutorials->panel && tutorials->panel->Shown();
  }
  GameMenus& Menus() const { return *scene.FindSingle<GameMenus>(); }
  std::string Focused() const {
    const Component* control = scene.FindSingle<KeyFocus>()->Focused();
    return control ? control->object().name() : "";
  }
};

TEST_F(WindowKeys, TheFirstLevelIsWonAndLeftByKeys) {
  ASSERT_TRUE(StepUntil([&] { return TutorialOpen(); }));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_ENTER));
  ASSERT_TRUE(StepUntil([&] { return !TutorialOpen() && Level()->canClick; }));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_2));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_DOWN));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_SPACE));
  EXPECT_EQ(Level()->MovesText(), "path>37");
  const Ref<Object> panel = Level()->levelCompletePanel;
  ASSERT_TRUE(StepUntil([&] { return panel && panel->Shown() && Focused() == "Next"; }));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_KP_ENTER));
  ASSERT_TRUE(StepUntil([&] {
    const MainActivity* level = Level();
    return level && level->levelText && level->levelText->text == "Level 2 of 50";
  }));
}

TEST_F(WindowKeys, ZAndYUndoAndRedoAsCtrlZAndCtrlYDo) {
  ASSERT_NO_FATAL_FAILURE(WaitForPlay());
  if (TutorialOpen()) ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_ESCAPE));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_2));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_LEFT));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_ENTER));
  ASSERT_EQ(Level()->MovesText(), "path>25");
  ASSERT_TRUE(StepUntil([&] { return Level()->CanUndo(); }));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_Z));
  EXPECT_EQ(Level()->MovesText(), "");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_Y));
  EXPECT_EQ(Level()->MovesText(), "path>25");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_Z, GLFW_MOD_CONTROL));
  EXPECT_EQ(Level()->MovesText(), "");
}

TEST_F(WindowKeys, TabAndSpaceGoThroughThePauseMenu) {
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_ESCAPE));
  if (TutorialOpen()) ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_ESCAPE));
  ASSERT_EQ(Menus().Open(), MenuScreen::Pause);
  EXPECT_EQ(Focused(), "Resume");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_TAB));
  EXPECT_EQ(Focused(), "Restart");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_TAB, GLFW_MOD_SHIFT));
  EXPECT_EQ(Focused(), "Resume");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_RIGHT));
  EXPECT_EQ(Focused(), "Restart");
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_LEFT));
  ASSERT_NO_FATAL_FAILURE(Key(GLFW_KEY_SPACE));
  EXPECT_EQ(Menus().Open(), MenuScreen::None);
}

}  // namespace
}  // namespace tl
