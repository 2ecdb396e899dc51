#include "session/level_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/level_code.h"
#include "rules/solver.h"
#include "session/level_source.h"
#include "session/level_table.h"

namespace tl {
namespace {

using rules::IslandType;

// The cell codes, stock and requirements of a drawing: what an edit changes and undo restores.
struct DrawingFacts {
  std::array<std::string, rules::kBoardCellCount> cells;
  std::array<int32_t, rules::kPaletteCount> stock;
  std::array<int32_t, rules::kTotalCount> requirements;
  bool operator==(const DrawingFacts&) const = default;
};

DrawingFacts FactsOf(const LevelEditor& editor) {
  return {editor.LevelOf().cells, editor.Drawing().stock, editor.Drawing().requirements};
}

LevelEditor EmptyEditor() {
  return LevelEditor(EmptySeaLevel());
}

TEST(LevelEditor, EachPaintPutsItsIslandAndAPaintOnItsOwnKindClearsToSea) {
  struct Case {
    EditorPaint paint;
    IslandType type;
    const char* code;
    bool locked;
  };
  const Case cases[] = {
      {EditorPaint::Mountain, IslandType::Mountain, "ML", true},
      {EditorPaint::Rocks, IslandType::Rocks, "K", true},
      {EditorPaint::City, IslandType::City, "C", true},
      {EditorPaint::Crops, IslandType::Crops, "RL", true},
      {EditorPaint::Lodge, IslandType::Lodge, "GL", true},
      {EditorPaint::Fisher, IslandType::Fisher, "SL", true},
      {EditorPaint::Mine, IslandType::Mine, "NL", true},
      {EditorPaint::Path, IslandType::Path, "PL", true},
      {EditorPaint::River, IslandType::River, "WL", true},
      {EditorPaint::Forest, IslandType::Forest, "FL", true},
      {EditorPaint::Village, IslandType::Village, "VL", true},
  };
  for (const Case& c : cases) {
    LevelEditor editor = EmptyEditor();
    ASSERT_TRUE(editor.Press(36, c.paint)) << c.code;
    editor.Release();
    EXPECT_EQ(editor.Drawing().cells[36].type, c.type) << c.code;
    EXPECT_EQ(editor.Drawing().cells[36].locked, c.locked) << c.code;
    EXPECT_EQ(editor.LevelOf().cells[36], c.code);
    ASSERT_TRUE(editor.Press(36, c.paint)) << c.code;
    EXPECT_EQ(editor.Drawing().cells[36].type, IslandType::None) << c.code;
    EXPECT_EQ(editor.LevelOf().cells[36], "0") << c.code;
  }
}

TEST(LevelEditor, APaintOfAnotherKindReplacesTheIslandAndSeaOnSeaChangesNothing) {
  LevelEditor editor = EmptyEditor();
  EXPECT_FALSE(editor.Press(10, EditorPaint::Sea));
  EXPECT_FALSE(editor.CanUndo());
  editor.Press(10, EditorPaint::Mountain);
  editor.Press(10, EditorPaint::River);
  EXPECT_EQ(editor.LevelOf().cells[10], "WL");
  editor.Press(10, EditorPaint::Sea);
  EXPECT_EQ(editor.LevelOf().cells[10], "0");
  EXPECT_FALSE(editor.Press(-1, EditorPaint::Mountain));
  EXPECT_FALSE(editor.Press(rules::kBoardCellCount, EditorPaint::Mountain));
}

TEST(LevelEditor, TheCityMovesToTheCellLastPaintedWithIt) {
  LevelEditor editor = EmptyEditor();
  editor.Press(20, EditorPaint::City);
  editor.Press(40, EditorPaint::City);
  const rules::Level level = editor.LevelOf();
  EXPECT_EQ(level.cells[20], "0");
  EXPECT_EQ(level.cells[40], "C");
  EXPECT_EQ(std::count(level.cells.begin(), level.cells.end(), "C"), 1);
}

TEST(LevelEditor, ADragPaintsEveryCellItCrossesAsOneEditAndAClearingDragClears) {
  LevelEditor editor = EmptyEditor();
  editor.Press(30, EditorPaint::Forest);
  editor.Drag(31);
  editor.Drag(32);
  editor.Drag(31);
  editor.Release();
  for (int cell : {30, 31, 32}) EXPECT_EQ(editor.LevelOf().cells[cell], "FL") << cell;
  // A press on a forest clears, and the drag goes on clearing rather than painting.
  editor.Press(31, EditorPaint::Forest);
  editor.Drag(32);
  editor.Drag(33);
  editor.Release();
  EXPECT_EQ(editor.LevelOf().cells[30], "FL");
  for (int cell : {31, 32, 33}) EXPECT_EQ(editor.LevelOf().cells[cell], "0") << cell;
  ASSERT_TRUE(editor.Undo());
  for (int cell : {30, 31, 32}) EXPECT_EQ(editor.LevelOf().cells[cell], "FL") << cell;
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(FactsOf(editor), FactsOf(EmptyEditor()));
  EXPECT_FALSE(editor.Drag(50)) << "no stroke after the undo";
}

TEST(LevelEditor, StockAndRequirementsAreClamped) {
  struct Case {
    int32_t asked;
    int32_t stock;
    int32_t requirement;
  };
  const Case cases[] = {{-5, 0, 0},   {0, 0, 0},      {7, 7, 7},       {20, 20, 20},
                        {21, 20, 21}, {999, 20, 999}, {1000, 20, 999}, {123456, 20, 999}};
  for (const Case& c : cases) {
    LevelEditor editor = EmptyEditor();
    editor.SetStock(rules::kVillagePalette, c.asked);
    editor.SetRequirement(rules::kFisherTotal, c.asked);
    EXPECT_EQ(editor.Drawing().stock[rules::kVillagePalette], c.stock) << c.asked;
    EXPECT_EQ(editor.Drawing().requirements[rules::kFisherTotal], c.requirement) << c.asked;
  }
  LevelEditor editor = EmptyEditor();
  EXPECT_FALSE(editor.SetStock(rules::kPaletteCount, 3));
  EXPECT_FALSE(editor.SetRequirement(rules::kTotalCount, 3));
  editor.SetRequirements({-1, 5, 2000, 0, 999});
  EXPECT_EQ(editor.Drawing().requirements, (std::array<int32_t, 5>{0, 5, 999, 0, 999}));
}

TEST(LevelEditor, StockStandsOnFreeCellsSoItIsHeldToTheirNumber) {
  LevelEditor editor = EmptyEditor();
  editor.Press(0, EditorPaint::Mountain);
  for (int cell = 1; cell < 66; ++cell) editor.Drag(cell);
  editor.Release();
  editor.SetStock(rules::kPathPalette, 20);
  EXPECT_EQ(editor.Drawing().stock[rules::kPathPalette], 7);
  const rules::Level level = editor.LevelOf();
  EXPECT_EQ(std::count(level.cells.begin(), level.cells.end(), "PS"), 7);
  EXPECT_TRUE(editor.Drawing().hasPalette[rules::kPathPalette]);
}

TEST(LevelEditor, UndoAndRedoWalkBackAndForthThroughASequenceOfEdits) {
  LevelEditor editor = EmptyEditor();
  std::vector<DrawingFacts> seen = {FactsOf(editor)};
  editor.Press(36, EditorPaint::City);
  seen.push_back(FactsOf(editor));
  editor.SetStock(rules::kPathPalette, 3);
  seen.push_back(FactsOf(editor));
  editor.Press(37, EditorPaint::Crops);
  seen.push_back(FactsOf(editor));
  editor.SetRequirement(rules::kCropsTotal, 4);
  seen.push_back(FactsOf(editor));
  editor.Press(36, EditorPaint::City);
  seen.push_back(FactsOf(editor));
  for (size_t i = seen.size() - 1; i > 0; --i) {
    ASSERT_TRUE(editor.Undo()) << i;
    EXPECT_EQ(FactsOf(editor), seen[i - 1]) << i;
  }
  EXPECT_FALSE(editor.Undo());
  for (size_t i = 1; i < seen.size(); ++i) {
    ASSERT_TRUE(editor.Redo()) << i;
    EXPECT_EQ(FactsOf(editor), seen[i]) << i;
  }
  EXPECT_FALSE(editor.Redo());
  editor.Undo();
  editor.Undo();
  editor.Press(60, EditorPaint::Mine);
  EXPECT_FALSE(editor.CanRedo()) << "a new edit ends what could be redone";
  editor.Undo();
  EXPECT_EQ(FactsOf(editor), seen[seen.size() - 3]);
}

TEST(LevelEditor, StartsFromAnEmptySea) {
  const LevelEditor editor = EmptyEditor();
  for (const rules::SolverCell& cell : editor.Drawing().cells)
    EXPECT_EQ(cell.type, IslandType::None);
  EXPECT_EQ(editor.Drawing().stock, (std::array<int32_t, 4>{}));
  EXPECT_EQ(editor.Drawing().requirements, (std::array<int32_t, 5>{}));
  EXPECT_FALSE(editor.CanUndo());
}

// The level a start source gave, as the rules play it: islands, stock and requirements.
void ExpectDrawsAsPlayed(const rules::Level& level) {
  const LevelEditor editor(level);
  const rules::BoardState played = rules::SolverLevelOf(level);
  EXPECT_EQ(editor.Drawing().cells, played.cells) << level.title;
  std::array<int32_t, rules::kPaletteCount> stock = played.stock;
  for (int32_t& count : stock) count = std::min(count, kMaxEditorStock);
  EXPECT_EQ(editor.Drawing().stock, stock) << level.title;
  EXPECT_EQ(editor.Drawing().hasPalette, played.hasPalette) << level.title;
  EXPECT_EQ(editor.Drawing().requirements, played.requirements) << level.title;
}

TEST(LevelEditor, StartsFromEveryStoredLevelAsItIsPlayed) {
  for (int n = 0; n < kLevelCount; ++n) ExpectDrawsAsPlayed(StoredLevel(n));
}

TEST(LevelEditor, StartsFromAnEndlessAndADailyLevel) {
  ExpectDrawsAsPlayed(GeneratedLevels(rules::Difficulty::Hard, 0).LevelAt(2));
  ExpectDrawsAsPlayed(DailyLevel(2026, 12, 25));
}

TEST(LevelEditor, StartsFromACodeOrALinkAndSaysWhatIsWrongWithABadOne) {
  const rules::Level stored = StoredLevel(12);
  const std::string code = rules::LevelCode(stored);
  std::string why;
  for (const std::string& text : {code, "https://example.org/play/?code=" + code + "&x=1"}) {
    const std::optional<rules::Level> read = DrawingFromCode(text, why);
    ASSERT_TRUE(read) << text << ": " << why;
    EXPECT_TRUE(read->SameBoard(stored)) << text;
  }
  EXPECT_FALSE(DrawingFromCode(code.substr(0, code.size() - 1) + "?", why));
  EXPECT_NE(why.find("character"), std::string::npos) << why;
}

TEST(LevelEditor, ADrawingThatCannotBePlayedYetGoesThroughItsCodeUnchanged) {
  LevelEditor editor = EmptyEditor();
  editor.Press(12, EditorPaint::Mountain);
  editor.Drag(13);
  editor.Release();
  editor.Press(14, EditorPaint::River);
  editor.SetStock(rules::kForestPalette, 4);
  editor.SetRequirement(rules::kLodgeTotal, 250);
  EXPECT_FALSE(rules::ReadLevelCode(editor.Code()).level) << "no city yet";
  std::string why;
  const std::optional<rules::Level> read = DrawingFromCode(editor.Code(), why);
  ASSERT_TRUE(read) << why;
  const LevelEditor again(*read);
  EXPECT_EQ(FactsOf(again), FactsOf(editor));
  EXPECT_EQ(again.Code(), editor.Code());
}

TEST(LevelEditor, TheBestTotalsAreWhatTheBestPlayReachesAndTheyStayWinnable) {
  for (int n : {0, 12, 25}) {
    const rules::Level stored = StoredLevel(n);
    LevelEditor editor(stored);
    const rules::SolverResult solved = rules::Solve(editor.Drawing());
    ASSERT_TRUE(solved.solved) << n;
    ASSERT_TRUE(editor.SetBestTotals(solved.moves) || solved.totals == stored.requirements) << n;
    EXPECT_EQ(editor.Drawing().requirements, solved.totals) << n;
    for (size_t row = 0; row < rules::kTotalCount; ++row)
      EXPECT_GE(editor.Drawing().requirements[row], stored.requirements[row]) << n;
    EXPECT_TRUE(rules::ApplyMoves(editor.Drawing(), solved.moves)) << n;
    EXPECT_TRUE(rules::MeetsRequirements(
        rules::TotalsOf(*rules::ApplyMoves(editor.Drawing(), solved.moves)),
        editor.Drawing().requirements))
        << n;
  }
}

TEST(LevelEditor, ABestPlayThatDoesNotPlayOnTheDrawingChangesNothing) {
  LevelEditor editor(StoredLevel(0));
  const std::vector<rules::Move> elsewhere =
      rules::Solve(rules::SolverLevelOf(StoredLevel(30))).moves;
  ASSERT_FALSE(elsewhere.empty());
  EXPECT_FALSE(editor.SetBestTotals(elsewhere));
  EXPECT_FALSE(editor.CanUndo());
}

}  // namespace
}  // namespace tl
