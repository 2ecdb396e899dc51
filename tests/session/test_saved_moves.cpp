// The moves kept for a level in progress: a list too long for the saved data is kept as the
// newest moves after the few that build the board they were made on.
#include "session/saved_moves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "session/level_model.h"
#include "session/level_table.h"
#include "session/move_text.h"
#include "tests/session/wandering_moves.h"

namespace tl {
namespace {

TEST(MovesToSave, AShortListIsSavedAsItIs) {
  const rules::SolverLevel level = StateOf(LevelTable().at(5));
  Preferences store;
  const std::vector<rules::Move> moves = WanderingMoves(level, 2000);
  EXPECT_EQ(MovesToSave(level, moves, store), rules::MovesText(moves));
  EXPECT_EQ(MovesToSave(level, {}, store), "");
}

// Too long a list keeps its newest moves as they were made, after moves that build the board
// they started from: the same board, within the bound, warned of once however often it is saved.
TEST(MovesToSave, ALongListKeepsTheBoardAndTheNewestMoves) {
  std::vector<std::string> warnings;
  const auto collect = [&](const std::string& line) { warnings.push_back(line); };
  for (const int index : {5, 20, 46}) {
    SCOPED_TRACE(index);
    warnings.clear();
    const rules::SolverLevel level = StateOf(LevelTable().at(static_cast<size_t>(index)));
    Preferences store("/nonexistent-folder/preferences.txt", collect);
    for (const size_t count : {size_t{80000}, size_t{105001}}) {
      const std::vector<rules::Move> moves = WanderingMoves(level, count);
      ASSERT_GT(rules::MovesText(moves).size(), kMaxSavedMovesBytes);
      const std::string saved = MovesToSave(level, moves, store);
      EXPECT_LE(saved.size(), kMaxSavedMovesBytes);
      EXPECT_GE(saved.size(), kMaxSavedMovesBytes / 2 - 100);
      std::string why;
      const std::optional<std::vector<rules::Move>> read = ReadMoves(saved, why);
      ASSERT_TRUE(read) << why;
      const std::optional<rules::SolverLevel> whole = rules::ApplyMoves(level, moves);
      const std::optional<rules::SolverLevel> kept = rules::ApplyMoves(level, *read);
      ASSERT_TRUE(whole && kept);
      for (size_t i = 0; i < level.cells.size(); ++i)
        EXPECT_EQ(kept->cells[i].type, whole->cells[i].type) << i;
      EXPECT_EQ(kept->stock, whole->stock);
      // The newest moves are the list's own.
      const std::string tail = rules::MovesText(std::span(moves).last(1000));
      EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("80000 moves"));
  }
}

}  // namespace
}  // namespace tl
