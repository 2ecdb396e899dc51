#include "rules/board_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "rules/board_geometry.h"
#include "rules/evaluate.h"
#include "rules/level.h"

namespace tl::rules {
namespace {

constexpr Move kWinningPath{.from = std::nullopt, .palette = kPathPalette, .to = 37};

BoardState After(const BoardState& state, const Move& move) {
  MoveOutcome outcome = Apply(state, move);
  EXPECT_TRUE(outcome.next) << outcome.refused;
  return outcome.next ? *outcome.next : state;
}

// Rows run from the top of the board (the far side, least z) down, one a cell's height; the
// columns stand half a cell apart, so a column's cells share rows with both its neighbours.
TEST(BoardWords, RowsCountWholeCellsFromTheTop) {
  const std::vector<SnapshotTile>& tiles = BoardTiles();
  int32_t lowest = 99, highest = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int32_t row = BoardRow(static_cast<int32_t>(i));
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
    // Down a column (one more r, one cell's height nearer) is always the next row.
    const int32_t below = BoardPositionAt(tiles[i].qC, tiles[i].rC + 1);
    if (below >= 0) EXPECT_EQ(BoardRow(below), row + 1) << "cell " << i;
    // Across to the next column the row stays or goes one down, never up or two.
    const int32_t across = BoardPositionAt(tiles[i].qC + 1, tiles[i].rC);
    if (across >= 0 && tiles[i].qC % 2 != 0) EXPECT_EQ(BoardRow(across), row + 1) << "cell " << i;
    if (across >= 0 && tiles[i].qC % 2 == 0) EXPECT_EQ(BoardRow(across), row) << "cell " << i;
  }
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 11);
  // The middle column, cells 31 to 41, stands in rows 1 to 11.
  EXPECT_EQ(BoardRow(31), 1);
  EXPECT_EQ(BoardRow(36), 6);
  EXPECT_EQ(BoardRow(41), 11);
}

TEST(BoardWords, CellsAreNamedByPositionRowAndWhatTheIslandDoes) {
  struct Case {
    const char* board;
    size_t cell;
    const char* name;
  };
  const BoardState start = test::FirstLevelWithForests();
  const BoardState won = After(start, kWinningPath);
  const Case cases[] = {
      {"start", 20, "cell 20, row 11: free"},
      {"start", 37, "cell 37, row 7: free"},
      {"start", 12, "cell 12, row 3: forest"},
      {"start", 13, "cell 13, row 4: forest, locked"},
      {"start", 40, "cell 40, row 10: mountain, locked"},
      // Fed by the mountain beside it and by the two rivers it joins to the mountain.
      {"start", 39, "cell 39, row 9: river, locked, fed by 2 rivers and a mountain"},
      // Three fed rivers grow crops that have no road yet.
      {"start", 38,
       "cell 38, row 8: crops, locked, producing 3, no road to the city, fed by 3 rivers"},
      {"won", 38, "cell 38, row 8: crops, locked, producing 3, fed by 3 rivers"},
      {"won", 37, "cell 37, row 7: path"},
      {"won", 36, "cell 36, row 6: city, locked"},
  };
  const std::vector<std::string> atStart = CellNames(start);
  const std::vector<std::string> atWin = CellNames(won);
  ASSERT_EQ(atStart.size(), 73u);
  for (const Case& c : cases) {
    const std::vector<std::string>& names = std::string(c.board) == "won" ? atWin : atStart;
    EXPECT_EQ(names[c.cell], c.name) << c.board;
  }
}

TEST(BoardWords, MovesHoldingAndLandingSayWhatHappens) {
  const BoardState start = test::FirstLevelWithForests();
  const Move forestOver{.from = 12, .palette = std::nullopt, .to = 20};
  const Move forestBack{.from = 12, .palette = std::nullopt, .to = std::nullopt};
  const Move onTheCity{.from = std::nullopt, .palette = kPathPalette, .to = 36};
  EXPECT_EQ(MoveWords(start, kWinningPath), "path from its palette to cell 37");
  EXPECT_EQ(MoveWords(start, forestOver), "forest from cell 12 to cell 20");
  EXPECT_EQ(MoveWords(start, forestBack), "forest from cell 12 back to its palette");
  EXPECT_EQ(HintWords(start, kWinningPath), "Hint: path from its palette to cell 37.");
  EXPECT_EQ(HoldingWords(IslandType::Path, std::nullopt),
            "Holding a path from its palette. Choose a cell to put it on.");
  EXPECT_EQ(HoldingWords(IslandType::Forest, 12),
            "Holding the forest from cell 12. Choose a cell to put it on, or its palette to send "
            "it back.");
  EXPECT_EQ(LandingWords(start, kWinningPath), "On cell 37 it would bring crops 3 of 3, goal met.");
  EXPECT_EQ(LandingWords(start, forestOver), "On cell 20 it would bring nothing new.");
  EXPECT_EQ(LandingWords(start, onTheCity), "Not on cell 36: cell 36 is taken.");
  // The path on the board taken off again loses the goal it met.
  const BoardState won = After(start, kWinningPath);
  EXPECT_EQ(LandingWords(won, {.from = 37, .palette = std::nullopt, .to = 20}),
            "On cell 20 it would bring crops 0 of 3.");
}

TEST(BoardWords, GoalChangesAndTotalsNameOnlyTheRowsThatCount) {
  using Totals = std::array<int32_t, kTotalCount>;
  struct Case {
    const char* name;
    Totals before, after, requirements;
    const char* said;
  };
  const Case cases[] = {
      {"one met", {0, 2, 0, 0, 0}, {0, 3, 0, 0, 0}, {0, 3, 0, 0, 0}, "Goal met: crops 3 of 3."},
      {"one lost",
       {5, 3, 0, 0, 0},
       {4, 3, 0, 0, 0},
       {5, 3, 0, 0, 0},
       "Goal no longer met: village 4 of 5."},
      {"two met",
       {0, 0, 0, 1, 0},
       {2, 0, 0, 2, 0},
       {2, 0, 0, 2, 0},
       "Goal met: village 2 of 2. Goal met: fisher 2 of 2."},
      {"rising but short", {0, 1, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 3, 0, 0, 0}, ""},
      {"past a goal met already", {0, 3, 0, 0, 0}, {0, 4, 0, 0, 0}, {0, 3, 0, 0, 0}, ""},
      {"a row nothing is needed of", {0, 0, 0, 0, 0}, {0, 0, 3, 0, 0}, {0, 3, 0, 0, 0}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GoalChangeWords(c.before, c.after, c.requirements), c.said) << c.name;

  EXPECT_EQ(TotalsWords({0, 3, 0, 0, 0}, {0, 3, 0, 0, 0}), "Totals: crops 3 of 3.");
  EXPECT_EQ(TotalsWords({2, 0, 1, 0, 0}, {5, 0, 0, 0, 4}),
            "Totals: village 2 of 5, lodge 1 of 0, mine 0 of 4.");
  EXPECT_EQ(TotalsWords({}, {}), "Totals: nothing produced and nothing needed.");
}

}  // namespace
}  // namespace tl::rules
