// The menus in the game window, with the mouse and the keys: a move is made, undone and redone
// with Ctrl+Z and Ctrl+Y on the same screen, Escape opens the pause menu, Quit closes the window,
// and the game started again shows the move on the board; the level select then starts an
// earlier level. Undo and redo in the pause menu leave it open.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_tile.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "islands/island.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "tests/app/board_print.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

// A level without a tutorial, and the first move of its winning list.
constexpr int kLevelNb = 3;
const char* const kMove = "path>26";

class WindowMenus : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(kLevelNb)); }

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
  ASSERT_TRUE(StepUntil([&] { return Level()->session().MovesText() == kMove; }));

  // Undo and redo move the island on the screen in play: nothing is built anew.
  const Ref<MainActivity> screen = Level();
  Key(GLFW_KEY_Z, GLFW_MOD_CONTROL);
  ASSERT_TRUE(window->Step());
  EXPECT_EQ(Level()->session().MovesText(), "");
  EXPECT_EQ(IslandAt(26), nullptr);
  Key(GLFW_KEY_Y, GLFW_MOD_CONTROL);
  ASSERT_TRUE(window->Step());
  EXPECT_EQ(Level()->session().MovesText(), kMove);
  EXPECT_NE(IslandAt(26), nullptr);
  EXPECT_EQ(Level(), screen.get()) << "the screen was built anew";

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
  EXPECT_EQ(Level()->session().MovesText(), kMove);
  const Island* placed = IslandAt(26);
  ASSERT_NE(placed, nullptr) << "the move is not on the board";
  EXPECT_EQ(placed->type, rules::IslandType::Path);

  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseButton")));
  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseMenu/Card/Levels")));
  ASSERT_EQ(Menus()->Open(), MenuScreen::LevelSelect);
  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("LevelSelect/Card/Level 2")));
  ASSERT_TRUE(StepUntil([&] { return Level() && Level()->levelNb == 1; }));
  EXPECT_EQ(Menus()->Open(), MenuScreen::None);
  EXPECT_FALSE(scene.timeHeld());
}

// Undo and redo pressed in the pause menu: it stays open, and each press takes one more move back
// on the same screen; the board is the one the remaining moves build, and the island is on its
// cell or palette when the game goes on.
TEST_F(WindowMenus, UndoInThePauseMenuTakesMovesBackInPlaceWithTheMenuOpen) {
  ASSERT_NO_FATAL_FAILURE(WaitForPlay());
  const std::string moves = "path>26;river>27;26>37";
  for (const rules::Move& move : ParseMoves(moves))
    ASSERT_NO_FATAL_FAILURE(DragMove(rules::MoveText(move)));
  ASSERT_TRUE(StepUntil([&] { return Level()->session().MovesText() == moves; }));
  const Ref<MainActivity> screen = Level();

  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseButton")));
  ASSERT_EQ(Menus()->Open(), MenuScreen::Pause);
  struct Press {
    const char* control;
    const char* left;
  };
  const Press presses[] = {
      {"Undo", "path>26;river>27"}, {"Undo", "path>26"}, {"Redo", "path>26;river>27"},
      {"Undo", "path>26"},          {"Undo", ""},        {"Redo", "path>26"},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(std::string(press.control) + " leaving " + press.left);
    ASSERT_NO_FATAL_FAILURE(Click(ControlAt(std::string("PauseMenu/Card/") + press.control)));
    EXPECT_EQ(Menus()->Open(), MenuScreen::Pause);
    EXPECT_TRUE(scene.timeHeld());
    ASSERT_EQ(Level(), screen.get()) << "the screen was built anew";
    EXPECT_EQ(Level()->session().MovesText(), press.left);
    PlaySession replayed(kLevelNb);
    replayed.Play(ParseMoves(press.left));
    EXPECT_EQ(test::BoardPrint(scene), test::BoardPrint(replayed.scene()));
  }

  // Back in play the path stands on its cell, and the river went back to its palette.
  ASSERT_NO_FATAL_FAILURE(Click(ControlAt("PauseMenu/Card/Resume")));
  for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(window->Step());
  const Island* path = IslandAt(26);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->object().WorldPosition(), path->hexTile->object().WorldPosition());
  EXPECT_EQ(IslandAt(27), nullptr);
}

}  // namespace
}  // namespace tl
