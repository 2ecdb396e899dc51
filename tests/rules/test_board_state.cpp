#include "rules/board_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "rules/evaluate.h"
#include "rules/level.h"

namespace tl::rules {
namespace {

Move Drag(std::optional<int32_t> from, std::optional<int32_t> to,
          std::optional<size_t> palette = std::nullopt) {
  return Move{from, palette, to};
}

TEST(BoardState, ApplyRefusesWhatThePlayerCannotDoInThePlayersWords) {
  struct Case {
    const char* name;
    Move move;
    const char* refused;
  };
  const Case cases[] = {
      {"an empty cell", Drag(20, 21), "there is no island at 20"},
      {"a locked island", Drag(13, 21), "the forest island at 13 is locked"},
      {"the city", Drag(36, std::nullopt), "the city island at 36 is locked"},
      {"a palette the level lacks", Drag(std::nullopt, 21, kVillagePalette),
       "there is no village palette in this level"},
      {"a taken cell", Drag(std::nullopt, 36, kPathPalette), "cell 36 is taken"},
      {"a cell off the board", Drag(12, 80), "the board has no cell 80"},
      {"a type without a palette", Drag(38, std::nullopt), "the crops island at 38 is locked"},
      {"a step of the log", Move{.action = MoveAction::Undo},
       "undo is a step of the move log, not a drag"},
  };
  const BoardState start = test::FirstLevelWithForests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoveOutcome outcome = Apply(start, c.move);
    EXPECT_FALSE(outcome.next.has_value());
    EXPECT_EQ(outcome.refused, c.refused);
  }
  // The palette's one island taken, a second take finds it empty.
  const MoveOutcome first = Apply(start, Drag(std::nullopt, 37, kPathPalette));
  ASSERT_TRUE(first.next);
  EXPECT_EQ(Apply(*first.next, Drag(std::nullopt, 21, kPathPalette)).refused,
            "the path palette is empty");
}

TEST(BoardState, AMoveMadeChangesItsCellsAndStockAndTheEvaluationFollows) {
  const BoardState start = test::FirstLevelWithForests();
  const MoveOutcome placed = Apply(start, Drag(std::nullopt, 37, kPathPalette));
  ASSERT_TRUE(placed.next) << placed.refused;
  EXPECT_TRUE(placed.refused.empty());
  EXPECT_EQ(placed.next->cells[37].type, IslandType::Path);
  EXPECT_EQ(placed.next->stock[kPathPalette], 0);
  EXPECT_EQ(start.stock[kPathPalette], 1) << "the state it came from stays as it was";
  EXPECT_EQ(EvaluationOf(*placed.next).totals, (std::array<int32_t, 5>{0, 3, 0, 0, 0}));
  EXPECT_EQ(EvaluationOf(start).totals, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));

  const MoveOutcome back = Apply(*placed.next, Drag(12, std::nullopt));
  ASSERT_TRUE(back.next) << back.refused;
  EXPECT_EQ(back.next->cells[12].type, IslandType::None);
  EXPECT_EQ(back.next->stock[kForestPalette], 1);
}

TEST(BoardState, MoveBetweenGivesTheOneMoveThatTurnsAStateIntoTheOther) {
  const BoardState start = test::FirstLevelWithForests();
  const Move moves[] = {Drag(std::nullopt, 37, kPathPalette), Drag(12, 20),
                        Drag(12, std::nullopt, kForestPalette)};
  for (const Move& move : moves) {
    SCOPED_TRACE(MoveText(move));
    const std::optional<BoardState> next = Apply(start, move).next;
    ASSERT_TRUE(next);
    const std::optional<Move> forth = MoveBetween(start, *next);
    ASSERT_TRUE(forth);
    EXPECT_EQ(MoveText(*forth), MoveText(move));
    const std::optional<Move> back = MoveBetween(*next, start);
    ASSERT_TRUE(back);
    const std::optional<BoardState> again = Apply(*next, *back).next;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cells, start.cells);
    EXPECT_EQ(again->stock, start.stock);
  }
  EXPECT_FALSE(MoveBetween(start, start)) << "the same state needs no move";
  const BoardState twoMoves =
      *Apply(*Apply(start, moves[0]).next, Drag(12, std::nullopt, kForestPalette)).next;
  EXPECT_FALSE(MoveBetween(start, twoMoves)) << "two islands apart is no one move";
}

}  // namespace
}  // namespace tl::rules
