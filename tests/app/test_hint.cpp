#include "app/hint_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "app/play_session.h"
#include "app/solve_command.h"
#include "rules/board_geometry.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "tests/app/command_outcome.h"
#include "tests/app/mid_level.h"

namespace tl {
namespace {

using ::testing::HasSubstr;

CommandOutcome RunHintArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "hint");
  return RunCommand(args);
}

// The move of a `--json` hint answer, or "" when it names none.
std::string HintedMove(const std::string& json) {
  const std::string key = "\"move\":\"";
  const size_t at = json.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return json.substr(from, json.find('"', from) - from);
}

// The count of moves to a win of a `--json` hint answer.
int64_t MovesToWin(const std::string& json) {
  const std::string key = "\"movesToWin\":";
  const size_t at = json.find(key);
  return at == std::string::npos ? -1 : std::stoll(json.substr(at + key.size()));
}

std::string Joined(const std::string& a, const std::string& b) {
  return a.empty() ? b : b.empty() ? a : a + ";" + b;
}

// A level played part way: the first half of the solver's winning list from the level start,
// then, with `wrong`, two moves that list does not make (see `test::WrongMoves`).
struct MidLevel {
  int levelNb;
  bool wrong;
};

class HintFollowTest : public ::testing::TestWithParam<MidLevel> {};

// From a board part way through a level, taking hint after hint wins it in exactly the number of
// moves each hint announced, and the moves the hints gave, played through the pointer from the
// level start, win it in the game too.
TEST_P(HintFollowTest, FollowingHintsWinsTheLevel) {
  const MidLevel& mid = GetParam();
  const rules::SolverLevel start =
      SolverLevelOf(LevelTable()[static_cast<size_t>(mid.levelNb)], rules::BoardTiles());
  const rules::SolverResult known = rules::Solve(start);
  ASSERT_TRUE(known.solved);
  const std::vector<rules::Move> half(known.moves.begin(),
                                      known.moves.begin() + known.moves.size() / 2);
  std::string moves = Joined(
      rules::MovesText(half),
      mid.wrong ? rules::MovesText(test::WrongMoves(*rules::ApplyMoves(start, half), half)) : "");

  bool won = false;
  int64_t announced = -1;
  for (int hints = 0; hints < 60 && !won; ++hints) {
    const CommandOutcome outcome =
        RunHintArgs({"--level", std::to_string(mid.levelNb), "--moves", moves, "--json"});
    ASSERT_EQ(outcome.status, 0) << moves << "\n" << outcome.err;
    won = outcome.out.find("\"won\":true") != std::string::npos;
    if (won) break;
    const int64_t left = MovesToWin(outcome.out);
    if (announced >= 0) {
      EXPECT_EQ(left, announced - 1) << moves;
    }
    announced = left;
    moves = Joined(moves, HintedMove(outcome.out));
  }
  ASSERT_TRUE(won) << moves;
  EXPECT_EQ(announced, 1) << moves;

  PlaySession session(mid.levelNb);
  session.Play(ParseMoves(moves), {1.0f / 60.0f, 3, 1.0f, 0.1f});
  EXPECT_TRUE(session.LevelEnded()) << moves;
}

INSTANTIATE_TEST_SUITE_P(MidLevels, HintFollowTest,
                         ::testing::Values(MidLevel{3, false}, MidLevel{3, true},
                                           MidLevel{10, false}, MidLevel{10, true},
                                           MidLevel{20, false}, MidLevel{20, true},
                                           MidLevel{31, false}, MidLevel{31, true},
                                           MidLevel{47, false}, MidLevel{47, true}));

TEST(HintCommandTest, NamesTheNextMoveAndHowManyAreLeft) {
  const CommandOutcome outcome = RunHintArgs({"--level", "0"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "level 0: next move path>37 (1 moves to a win)\n");
}

TEST(HintCommandTest, AWonBoardNeedsNoMove) {
  const CommandOutcome text = RunHintArgs({"--level", "0", "--moves", "path>37"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "level 0: already won, no move needed\n");
  const CommandOutcome json = RunHintArgs({"--level", "0", "--moves", "path>37", "--json"});
  EXPECT_THAT(json.out, HasSubstr("\"won\":true,\"found\":false,\"move\":null"));
}

// A drop on a taken cell changes nothing in the game, so it is no error here either.
TEST(HintCommandTest, ADropOnATakenCellChangesNothing) {
  const CommandOutcome outcome = RunHintArgs({"--level", "0", "--moves", "path>36", "--json"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(HintedMove(outcome.out), "path>37");
}

// Without a known winning list the walk searches from the level start, and a search that gives
// up within its bound offers no move (the command then exits 1).
TEST(HintCommandTest, NoMoveWhenTheSearchGivesUp) {
  const rules::SolverLevel start = SolverLevelOf(LevelTable()[42], rules::BoardTiles());
  const Hint hint = HintOn(start, {}, ParseMoves("path>33"), rules::SolverLimits{3000});
  EXPECT_FALSE(hint.won);
  EXPECT_FALSE(hint.found);
  EXPECT_TRUE(hint.plan.empty());
}

// Undo, redo and restart act as the game's controls do, so each list gives the hint of the plain
// list of drags it leaves: a drop that changed nothing is no move to undo, a new drag clears what
// could be redone, and with nothing to undo or redo the tokens change nothing.
TEST(HintCommandTest, UndoRedoAndRestartGiveTheHintOfTheMovesTheyLeave) {
  struct Case {
    const char* moves;
    const char* same;
  };
  const Case cases[] = {
      {"path>24;forest>33;undo", "path>24"},
      {"path>24;forest>33;undo;undo;redo", "path>24"},
      {"path>24;forest>33;undo;redo", "path>24;forest>33"},
      {"path>24;forest>36;forest>33;undo", "path>24;forest>36"},
      {"path>24;undo;forest>33;redo", "forest>33"},
      {"path>24;forest>33;restart;forest>38", "forest>38"},
      {"undo;redo;path>24;restart;redo", ""},
      {"path>24;21>24;undo", ""},
  };
  for (const Case& c : cases) {
    const CommandOutcome tokens = RunHintArgs({"--level", "10", "--moves", c.moves, "--json"});
    const CommandOutcome plain = RunHintArgs({"--level", "10", "--moves", c.same, "--json"});
    EXPECT_EQ(tokens.status, 0) << c.moves << "\n" << tokens.err;
    EXPECT_FALSE(HintedMove(tokens.out).empty()) << c.moves;
    EXPECT_EQ(tokens.out, plain.out) << c.moves;
  }
}

TEST(HintCommandTest, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--level", "50"},
      {"--level", "0", "--moves", "36>37"},
      {"--level", "0", "--moves", "village>37"},
      {"--level", "0", "--moves", "path>99"},
  };
  for (const auto& args : cases) {
    const CommandOutcome outcome = RunHintArgs(args);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
}

}  // namespace
}  // namespace tl
