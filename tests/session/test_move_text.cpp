#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/solver.h"
#include "session/move_text.h"

namespace tl {
namespace {

using namespace rules;

// Every form a move takes reads into the move it names and is written back in the saved form.
TEST(MoveText, ReadsEveryFormAndWritesItBackInTheSavedForm) {
  struct Case {
    const char* text;
    std::optional<int32_t> from;
    std::optional<size_t> palette;
    std::optional<int32_t> to;
    MoveAction action;
    const char* saved;
  };
  const Case cases[] = {
      {"path>37", std::nullopt, kPathPalette, 37, MoveAction::Drag, "path>37"},
      {" forest > 0 ", std::nullopt, kForestPalette, 0, MoveAction::Drag, "forest>0"},
      {"60\t>\t46", 60, std::nullopt, 46, MoveAction::Drag, "60>46"},
      {"72>palette", 72, std::nullopt, std::nullopt, MoveAction::Drag, "72>palette"},
      {"village>palette", std::nullopt, kVillagePalette, std::nullopt, MoveAction::Drag,
       "village>palette"},
      {"undo", std::nullopt, std::nullopt, std::nullopt, MoveAction::Undo, "undo"},
      {" redo", std::nullopt, std::nullopt, std::nullopt, MoveAction::Redo, "redo"},
      {"restart ", std::nullopt, std::nullopt, std::nullopt, MoveAction::Restart, "restart"},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<Move> move = ReadMove(c.text, why);
    ASSERT_TRUE(move) << c.text << ": " << why;
    EXPECT_EQ(move->action, c.action) << c.text;
    if (c.action == MoveAction::Drag) {
      EXPECT_EQ(move->from, c.from) << c.text;
      EXPECT_EQ(move->palette, c.palette) << c.text;
      EXPECT_EQ(move->to, c.to) << c.text;
    }
    EXPECT_EQ(MoveText(*move), c.saved) << c.text;
  }
}

// A list written by MovesText reads back into the same moves, and the first bad part is named by
// its number and its text.
TEST(MoveText, ListsReadBackAndNameTheirFirstBadMove) {
  std::string why;
  const std::optional<std::vector<Move>> moves =
      ReadMoves("path>37; 60>46 ;undo;38>palette;restart;redo", why);
  ASSERT_TRUE(moves) << why;
  EXPECT_EQ(MovesText(*moves), "path>37;60>46;undo;38>palette;restart;redo");
  EXPECT_TRUE(ReadMoves(" \t", why)->empty());

  EXPECT_FALSE(ReadMoves("path>37;undo;river>73;bogus", why));
  EXPECT_EQ(why, "move 3 (river>73): the target 73 is off the board (positions run from 0 to 72)");
  EXPECT_FALSE(ReadMoves("Undo", why));
  EXPECT_EQ(why, "move 1 (Undo): a move is FROM>TO, as in path>37 or 60>46");
}

// A sent-back island may name the palette it goes to; only the palette of its own type takes it.
TEST(MoveText, ASentBackIslandGoesOnlyToItsOwnPalette) {
  SolverLevel level;
  level.tiles.resize(2);
  level.cells = {{IslandType::River, false}, {IslandType::None, false}};
  level.hasPalette = {true, true, true, false};
  struct Case {
    std::optional<size_t> palette;
    bool allowed;
  };
  const Case cases[] = {{std::nullopt, true}, {kRiverPalette, true}, {kPathPalette, false}};
  for (const Case& c : cases) {
    const std::vector<Move> moves{{0, c.palette, std::nullopt}};
    const std::optional<SolverLevel> after = ApplyMoves(level, moves);
    ASSERT_EQ(after.has_value(), c.allowed) << c.palette.value_or(99);
    if (after) {
      EXPECT_EQ(after->stock[kRiverPalette], 1);
    }
  }
}

}  // namespace
}  // namespace tl
