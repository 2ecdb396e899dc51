// The menus in the game window, with the mouse and the keys: a move is made, undone and redone
// with Ctrl+Z and Ctrl+Y, Escape opens the pause menu, Quit closes the window, and the game
// started again shows the move on the board; the level select then starts an earlier level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/move_player.h"
#include "app/move_script.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "islands/island.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

// A level without a tutorial, and the first move of its winning list.
constexpr int kLevelNb = 3;
const char* const kMove = "path>26";

class WindowMenus : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(kLevelNb)); }

  void WaitForPlay() {
    ASSERT_TRUE(StepUntil([&] { return Level() && Level()->canClick && scene.time() > 0.5f; }));
  }

  // Steps until the screen asked for has been built in place of the present one.
  void AwaitNewScreen() {
    const Ref<MainActivity> old = Level();
    ASSERT_TRUE(StepUntil([&] { return !old && Level() && Level()->canClick; }));
  }

  GameMenus* Menus() const { return scene.FindSingle<GameMenus>(); }

  // The middle of the shown control at `path` below the canvas.
  glm::vec2 ControlAt(const std::string& path) {
    const Object* control = scene.Find("Canvas/" + path);
    EXPECT_TRUE(control && control->Shown()) << path;
    return control ? CentreOf(*control) : glm::vec2(0.0f);
  }

  void Key(int key, int mods = 0) {
    window->OnKey(key, GLFW_PRESS, mods);
    window->OnKey(key, GLFW_RELEASE, mods);
  }

  // The island standing on board position `position`, if any.
  const Island* IslandAt(int position) {
    PlayScreen screen(scene);
    std::string why;
    return FindMoveIsland(screen, ParseMoves(std::to_string(position) + ">palette").front(), why);
  }
};

TEST_F(WindowMenus, QuitKeepsTheMoveAndTheLevelSelectStartsAnEarlierLevel) {
  ASSERT_NO_FATAL_FAILURE(WaitForPlay());
  ASSERT_NO_FATAL_FAILURE(DragMove(kMove));
  ASSERT_TRUE(StepUntil([&] { return Level()->MovesText() == kMove; }));

  Key(GLFW_KEY_Z, GLFW_MOD_CONTROL);
  ASSERT_NO_FATAL_FAILURE(AwaitNewScreen());
  EXPECT_EQ(Level()->MovesText(), "");
  EXPECT_EQ(IslandAt(26), nullptr);
  Key(GLFW_KEY_Y, GLFW_MOD_CONTROL);
  ASSERT_NO_FATAL_FAILURE(AwaitNewScreen());
  EXPECT_EQ(Level()->MovesText(), kMove);
  EXPECT_NE(IslandAt(26), nullptr);

  Key(GLFW_KEY_ESCAPE);
  ASSERT_TRUE(window->Step());
  ASSERT_EQ(Menus()->Open(), MenuScreen::Pause);
  EXPECT_TRUE(scene.timeHeld());
  // Quit: the window closes on the frame the click comes up.
  const glm::vec2 quit = ControlAt("PauseMenu/Card/Quit");
  window->OnCursorPos(WindowPoint(quit));
  window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, WindowPoint(quit));
  ASSERT_TRUE(window->Step());
  window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, WindowPoint(quit));
  EXPECT_FALSE(window->Step());

  ASSERT_NO_FATAL_FAILURE(StartAgain());
  ASSERT_NO_FATAL_FAILURE(WaitForPlay());
  EXPECT_EQ(Level()->levelNb, kLevelNb);
  EXPECT_EQ(Level()->MovesText(), kMove);
  const Island* placed = IslandAt(26);
  ASSERT_NE(placed, nullptr) << "the move is not on the board";
  EXPECT_EQ(placed->type, "path");

  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseButton")));
  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseMenu/Card/Levels")));
  ASSERT_EQ(Menus()->Open(), MenuScreen::LevelSelect);
  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("LevelSelect/Card/Level 2")));
  ASSERT_TRUE(StepUntil([&] { return Level() && Level()->levelNb == 1; }));
  EXPECT_EQ(Menus()->Open(), MenuScreen::None);
  EXPECT_FALSE(scene.timeHeld());
}

}  // namespace
}  // namespace tl
