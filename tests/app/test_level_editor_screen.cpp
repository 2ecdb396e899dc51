#include <gtest/gtest.h>

#include <string>

#include "engine/sharing.h"
#include "rules/level_code.h"
#include "rules/level_verdict.h"
#include "rules/move.h"
#include "session/level_editor_screen.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

class LevelEditorScreenTest : public MenuFixture {
 protected:
  explicit LevelEditorScreenTest(std::optional<std::filesystem::path> folder = {})
      : MenuFixture(kLevel, std::move(folder)) {}

  LevelEditorScreen& Editor() { return *scene().FindSingle<LevelEditorScreen>(); }
  std::string Badge() { return TextOf("Editor/Card/Verdict"); }

  // From the level select, through "Make a level", to the editor on a new empty sea.
  void OpenOnEmptySea() {
    Game().OpenLevelSelect();
    Frames(1);
    Tap("LevelSelect/Card/MakeLevel");
    ASSERT_EQ(Game().Open(), MenuScreen::MakeLevel);
    Tap("MakeLevel/Card/EmptySea");
    ASSERT_EQ(Game().Open(), MenuScreen::Editor);
  }

  // Runs frames until the badge shows a verdict of the drawing as it stands.
  void AwaitVerdict() {
    for (int frame = 0; frame < 2000 && Editor().session()->verdict().Checking(); ++frame)
      Frames(1);
    ASSERT_FALSE(Editor().session()->verdict().Checking());
  }

  // Chooses `paint` and taps each of `cells` on the drawn board.
  void PaintCells(const std::string& paint, std::initializer_list<int> cells) {
    Tap("Editor/Card/Paint " + paint);
    for (int cell : cells) Tap("Editor/Card/Board/Cell " + std::to_string(cell));
  }

  // The cell codes of the drawing.
  std::array<std::string, rules::kBoardCellCount> Cells() {
    return Editor().session()->editor().LevelOf().cells;
  }
};

TEST_F(LevelEditorScreenTest, ALevelDrawnByPointerIsCheckedTestPlayedToAWinAndShared) {
  OpenOnEmptySea();
  AwaitVerdict();
  EXPECT_EQ(Badge(), "Cannot be won: no city");
  PaintCells("Crops", {38});
  PaintCells("Mountain", {40});
  PaintCells("River", {28, 39, 49});
  Tap("Editor/Card/Stock 1/More");
  for (int i = 0; i < 3; ++i) Tap("Editor/Card/Requirement 1/More");
  AwaitVerdict();
  EXPECT_EQ(Badge(), "Cannot be won: no city");
  EXPECT_EQ(TextOf("Editor/Card/Stock 1/Value"), "Path ×1");
  EXPECT_EQ(TextOf("Editor/Card/Requirement 1/Value"), "Crops ≥ 3");
  // Before the next frame comes the last verdict stays, dimmed, marked as being checked.
  Editor().ChoosePaint(EditorPaint::City);
  Editor().PressCell(36);
  Editor().ReleaseCell();
  EXPECT_EQ(Badge(), "Checking… (Cannot be won: no city)");
  EXPECT_LT(Control("Editor/Card/Verdict").Get<UiText>()->colour.a, 1.0f);
  EXPECT_EQ(Cells()[36], "C");
  EXPECT_EQ(Cells()[39], "WL");
  AwaitVerdict();
  EXPECT_EQ(Control("Editor/Card/Verdict").Get<UiText>()->colour.a, 1.0f);
  ASSERT_EQ(Badge().rfind("Winnable in ", 0), 0u) << Badge();
  const rules::LevelVerdict verdict = Editor().session()->verdict().Shown();
  EXPECT_EQ(Badge(), rules::VerdictBadge(verdict));

  // Sharing a proven level asks nothing and shows its code.
  const std::string code = Editor().session()->editor().Code();
  Tap("Editor/Card/Share");
  ASSERT_EQ(Game().Open(), MenuScreen::Share);
  EXPECT_EQ(TextOf("Share/Card/Code"), rules::GroupedCode(code));
  Tap("Share/Card/ShareAction");
  EXPECT_EQ(scene().sharing().Paste(), code);
  Tap("Share/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Editor);

  Tap("Editor/Card/TestPlay");
  Frames(2);
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(rules::LevelCode(*Level().OtherPlayed()), code);
  Frames(200);
  Play(rules::MovesText(verdict.moves));
  EXPECT_TRUE(Level().LevelEnding()) << "the verdict's own moves win the test play";
}

TEST_F(LevelEditorScreenTest, BackFromATestPlayOpensTheEditorOnTheDrawingAsItWas) {
  OpenOnEmptySea();
  EXPECT_FALSE(scene().Find("Canvas/BackToEditor")->Shown()) << "no test play yet";
  PaintCells("City", {30});
  PaintCells("Lodge", {31});
  const std::array<std::string, rules::kBoardCellCount> drawn = Cells();
  Tap("Editor/Card/TestPlay");
  Frames(2);
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(Level().OtherPlayed()->cells, drawn);
  Tap("BackToEditor");
  ASSERT_EQ(Game().Open(), MenuScreen::Editor);
  EXPECT_EQ(Cells(), drawn);
  // A level played afterwards is no test play: the way back goes.
  Level().StartLevel(2);
  Frames(2);
  EXPECT_FALSE(scene().Find("Canvas/BackToEditor")->Shown());
}

TEST_F(LevelEditorScreenTest, ADragPaintsEveryCellItCrossesAndUndoTakesItBackAtOnce) {
  OpenOnEmptySea();
  Tap("Editor/Card/Paint Forest");
  const auto middle = [&](int cell) {
    const PixelRect area = Control("Editor/Card/Board/Cell " + std::to_string(cell))
                               .Get<UiRect>()
                               ->ScreenRect(scene().screenSize());
    return glm::vec2{area.x + 0.5f * area.w, area.y + 0.5f * area.h};
  };
  scene().PointerDown(middle(35));
  Frames(1);
  for (int cell : {36, 37}) {
    scene().PointerMove(middle(cell));
    Frames(1);
  }
  scene().PointerUp(middle(37));
  Frames(1);
  for (int cell : {35, 36, 37}) EXPECT_EQ(Cells()[cell], "FL") << cell;
  Tap("Editor/Card/Undo");
  for (int cell : {35, 36, 37}) EXPECT_EQ(Cells()[cell], "0") << cell;
  Tap("Editor/Card/Redo");
  EXPECT_EQ(Cells()[36], "FL");
}

TEST_F(LevelEditorScreenTest, ALevelNotProvenWinnableIsSharedOnlyOnceThePlayerConfirms) {
  OpenOnEmptySea();
  PaintCells("Mountain", {10});
  Tap("Editor/Card/Share");
  EXPECT_EQ(Game().Open(), MenuScreen::Editor);
  Tap("Editor/Card/ShareWarning/KeepDrawing");
  EXPECT_FALSE(scene().Find("Canvas/Editor/Card/ShareWarning")->Shown());
  Tap("Editor/Card/Share");
  Tap("Editor/Card/ShareWarning/ShareAnyway");
  ASSERT_EQ(Game().Open(), MenuScreen::Share);
  EXPECT_EQ(TextOf("Share/Card/Code"), rules::GroupedCode(Editor().session()->editor().Code()));
}

TEST_F(LevelEditorScreenTest, EscapeGoesBackFromTheEditorToItsStartAndToTheLevels) {
  OpenOnEmptySea();
  ASSERT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::MakeLevel);
  ASSERT_TRUE(EscapePressed(scene()));
  EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
}

TEST_F(LevelEditorScreenTest, APastedCodeStartsADrawingAndABadOneIsSaidWhy) {
  Game().OpenLevelSelect();
  Frames(1);
  Tap("LevelSelect/Card/MakeLevel");
  scene().sharing().Copy("not a code");
  Tap("MakeLevel/Card/PasteCode");
  EXPECT_EQ(Game().Open(), MenuScreen::MakeLevel);
  EXPECT_EQ(TextOf("MakeLevel/Card/Problem").rfind("That level code does not work: ", 0), 0u);
  const std::string code = rules::LevelCode(StoredLevel(5));
  scene().sharing().Copy(code);
  Tap("MakeLevel/Card/PasteCode");
  ASSERT_EQ(Game().Open(), MenuScreen::Editor);
  EXPECT_EQ(Editor().session()->editor().Code(), code);
}

class LevelEditorDraftsTest : public LevelEditorScreenTest {
 protected:
  LevelEditorDraftsTest() : LevelEditorScreenTest(DataFolder("editor-drafts")) {}
};

TEST_F(LevelEditorDraftsTest, DraftsAreKeptAcrossARestartOpenedAndDeleted) {
  OpenOnEmptySea();
  PaintCells("Rocks", {20});
  AwaitVerdict();
  Quit();
  Game().OpenLevelSelect();
  Frames(1);
  Tap("LevelSelect/Card/MakeLevel");
  EXPECT_EQ(TextOf("MakeLevel/Card/Draft 0/Open/Line").find(" · Cannot be won: no city"),
            std::string("YYYY-MM-DD").size())
      << TextOf("MakeLevel/Card/Draft 0/Open/Line");
  EXPECT_FALSE(scene().Find("Canvas/MakeLevel/Card/Draft 1")->Shown());
  Tap("MakeLevel/Card/Draft 0/Open");
  ASSERT_EQ(Game().Open(), MenuScreen::Editor);
  EXPECT_EQ(Cells()[20], "K");
  Tap("Editor/Card/Back");
  Tap("MakeLevel/Card/Draft 0/Delete");
  EXPECT_FALSE(scene().Find("Canvas/MakeLevel/Card/Draft 0")->Shown());
  Quit();
  Game().OpenLevelSelect();
  Frames(1);
  Tap("LevelSelect/Card/MakeLevel");
  EXPECT_FALSE(scene().Find("Canvas/MakeLevel/Card/Draft 0")->Shown());
}

}  // namespace
}  // namespace tl
