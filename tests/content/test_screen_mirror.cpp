#include "session/screen_mirror.h"

#include <gtest/gtest.h>

#include <string>

#include "content/game_start.h"
#include "engine/scene.h"
#include "engine/screen_step.h"
#include "rules/island_types.h"
#include "session/board_cursor.h"
#include "session/game_menus.h"
#include "session/level_table.h"
#include "session/main_activity.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// How often `part` stands in `text`.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The first level on a real game screen with the mirror following it, frame by frame.
class ScreenMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGame(scene, {.level = StoredLevel(0)});
    Run(0.1f);
  }
  // Runs frames for `seconds` of game time, the mirror following each; gives everything it said.
  std::string Run(float seconds) {
    std::string said;
    for (float t = 0.0f; t < seconds; t += kStep) {
      scene.Frame(kStep);
      clock += kStep;
      if (mirror.Follow(scene, clock)) said += Said();
    }
    return said;
  }
  // What the last description says, or "".
  std::string Said() const {
    const std::string& text = mirror.Description();
    const size_t at = text.find("\"say\":\"");
    return at == std::string::npos ? "" : text.substr(at + 7, text.size() - at - 7 - 2);
  }
  // Looks again at once, as after input, and gives what that says.
  std::string Look() {
    mirror.Touched();
    return mirror.Follow(scene, clock) ? Said() : "";
  }
  // The index of the control named `name` in the description, or -1.
  int ControlIndex(const std::string& name) const {
    const std::string& text = mirror.Description();
    const size_t list = text.find("\"controls\":[");
    int index = 0;
    for (size_t at = text.find("[\"", list);
         at != std::string::npos && at < text.find("]]", list) + 2;
         at = text.find("[\"", at + 1), ++index)
      if (text.compare(at + 2, name.size() + 2, name + "\",") == 0) return index;
    return -1;
  }

  Scene scene;
  ScreenMirror mirror;
  double clock = 0.0;
};

TEST_F(ScreenMirrorTest, DescribesEveryCellThePalettesAndTheScreensControls) {
  const std::string& text = mirror.Description();
  EXPECT_EQ(Count(text, "\"cell "), 73u);
  EXPECT_NE(text.find("\"cell 38, row 8: crops, locked, producing 3, no road to the city"),
            std::string::npos);
  EXPECT_NE(text.find("\"screen\":\"play\""), std::string::npos);
  EXPECT_NE(text.find("\"title\":\"Level 1 of 50\""), std::string::npos);
  EXPECT_NE(text.find("[1,\"Path, 1 left\",false]"), std::string::npos) << text;
  EXPECT_GE(ControlIndex("Hint"), 0) << text;
  // Nothing new: nothing is published again.
  EXPECT_FALSE(mirror.Follow(scene, clock));
}

TEST_F(ScreenMirrorTest, AMoveChosenCellByCellIsRefusedWithItsReasonOrMadeAndSaid) {
  mirror.ChoosePalette(scene, rules::kPathPalette);
  EXPECT_EQ(Look(), "Holding a path from its palette. Choose a cell to put it on.");
  EXPECT_NE(mirror.Description().find("\"holding\":\"Holding a path"), std::string::npos);
  mirror.LookAt(scene, 37);
  EXPECT_EQ(Look(), "On cell 37 it would bring crops 3 of 3, goal met.");
  mirror.ChooseCell(scene, 36);
  EXPECT_EQ(Look(), "Move refused: cell 36 is taken.");
  EXPECT_EQ(scene.FindSingle<MainActivity>()->MovesText(), "");

  mirror.ChoosePalette(scene, rules::kPathPalette);
  mirror.ChooseCell(scene, 37);
  std::string said = Look() + Run(6.0f);
  EXPECT_EQ(scene.FindSingle<MainActivity>()->MovesText(), "path>37");
  EXPECT_NE(said.find("Moved: path from its palette to cell 37. Goal met: crops 3 of 3."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Level complete."), std::string::npos) << said;
  EXPECT_NE(mirror.Description().find("\"cell 37, row 7: path\""), std::string::npos);
  // The panel's button builds the next level's screen, which the mirror names.
  const int next = ControlIndex("Next Level");
  ASSERT_GE(next, 0) << mirror.Description();
  mirror.PressControl(static_cast<size_t>(next));
  said = Look() + Run(0.5f);
  EXPECT_NE(said.find("Level 2 of 50."), std::string::npos) << said;
  EXPECT_NE(mirror.Description().find("\"title\":\"Level 2 of 50\""), std::string::npos);
}

TEST_F(ScreenMirrorTest, PressingAControlDoesWhatTheGamesButtonDoes) {
  mirror.ChoosePalette(scene, rules::kPathPalette);
  mirror.ChooseCell(scene, 20);
  Look();
  const int pause = ControlIndex("Pause");
  ASSERT_GE(pause, 0) << mirror.Description();
  mirror.PressControl(static_cast<size_t>(pause));
  Look();
  EXPECT_EQ(scene.FindSingle<GameMenus>()->Open(), MenuScreen::Pause);
  EXPECT_NE(mirror.Description().find("\"screen\":\"pause\""), std::string::npos);
  // Redo has nothing to make again: the game dims it.
  EXPECT_NE(mirror.Description().find("[\"Redo\",true]"), std::string::npos)
      << mirror.Description();
  mirror.PressControl(static_cast<size_t>(ControlIndex("Undo")));
  EXPECT_EQ(Look(), "Undone: path from cell 20 back to its palette.");
  mirror.PressControl(static_cast<size_t>(ControlIndex("Redo")));
  EXPECT_EQ(Look(), "Made again: path from its palette to cell 20.");
  mirror.SayTotals(scene);
  EXPECT_EQ(Look(), "Totals: crops 0 of 3.");
}

TEST_F(ScreenMirrorTest, TheHintButtonsMoveIsSaidWithTheMovesToAWin) {
  const int hint = ControlIndex("Hint");
  ASSERT_GE(hint, 0);
  mirror.PressControl(static_cast<size_t>(hint));
  const std::string said = Look() + Run(0.5f);
  EXPECT_EQ(said, "Hint: path from its palette to cell 37. 1 move to a win.");
}

// The keys' cursor is part of the description, so the page's grid follows it.
TEST_F(ScreenMirrorTest, TheKeysCursorsCellIsDescribedWhereverItMoves) {
  BoardCursor& cursor = *scene.FindSingle<BoardCursor>();
  ASSERT_TRUE(cursor.InPlay());
  const auto described = [&] { return "\"cursor\":" + std::to_string(cursor.Cell()) + ","; };
  EXPECT_NE(mirror.Description().find(described()), std::string::npos) << mirror.Description();
  const int before = cursor.Cell();
  ASSERT_TRUE(cursor.Step(ScreenDirection::Down));
  ASSERT_NE(cursor.Cell(), before);
  EXPECT_TRUE(mirror.Follow(scene, clock));
  EXPECT_NE(mirror.Description().find(described()), std::string::npos) << mirror.Description();
}

}  // namespace
}  // namespace tl
