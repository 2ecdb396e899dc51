#include "app/solve_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "tests/app/command_outcome.h"
#include "tests/session/level_sample.h"

namespace tl {
namespace {

using ::testing::HasSubstr;

CommandOutcome RunSolveArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "solve");
  return RunCommand(args);
}

// The solver's picture of the level start must be the one the game builds: the same island on
// every cell, the same locks and what each palette still gives.
void ExpectSameStart(const PlaySession& session, const rules::SolverLevel& level) {
  const HexGrid& grid = *session.screen().grid;
  ASSERT_EQ(grid.hexTiles.size(), level.cells.size());
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const Island* island = grid.hexTiles[i]->island.get();
    EXPECT_EQ(level.cells[i].type, island ? island->type : rules::IslandType::None) << "cell " << i;
    if (island) {
      EXPECT_EQ(level.cells[i].locked, island->locked) << "cell " << i;
    }
  }
  std::array<bool, rules::kPaletteCount> standing = {};
  for (const Ref<Palette>& palette : session.level().palettes) {
    if (!palette) continue;
    const size_t slot = *rules::PaletteOf(palette->type);
    standing[slot] = true;
    EXPECT_EQ(level.stock[slot], palette->remaining + 1) << palette->type;
  }
  EXPECT_EQ(level.hasPalette, standing);
}

// The pointer input of the play command with fewer frames per move, so that fifty levels replay
// in a debug build in reasonable time; the game still runs a full second after every drop.
constexpr DragTiming kReplayTiming{1.0f / 60.0f, 3, 1.0f, 0.1f};

// Every level replayed here takes the solver under this much work (the most, level 43, about
// 156 000 boards); a bound below the command's keeps a level it cannot win from costing minutes
// in a debug build.
constexpr rules::SolverLimits kReplayLimits{300000};

class SolveEveryLevelTest : public ::testing::TestWithParam<int> {};

// The proof that the game can be played through: every level's solution, played through the
// pointer as the play command plays it, wins the level, and only with its last move.
TEST_P(SolveEveryLevelTest, SolutionPlayedThroughTheInputWinsTheLevel) {
  const int levelNb = GetParam();
  PlaySession session(levelNb);
  const rules::SolverLevel level =
      SolverLevelOf(LevelTable()[static_cast<size_t>(levelNb)], BoardTiles(*session.screen().grid));
  ExpectSameStart(session, level);

  const rules::SolverResult result = rules::Solve(level, kReplayLimits);
  ASSERT_TRUE(result.solved) << "level " << levelNb;
  ASSERT_TRUE(rules::MeetsRequirements(result.totals, level.requirements));
  // The level ends with the winning move, so the list stops there too.
  const std::span<const rules::Move> beforeLast(result.moves.data(), result.moves.size() - 1);
  EXPECT_FALSE(rules::MeetsRequirements(rules::TotalsOf(*rules::ApplyMoves(level, beforeLast)),
                                        level.requirements))
      << rules::MovesText(result.moves);

  session.Play(ParseMoves(rules::MovesText(result.moves)), kReplayTiming);
  EXPECT_TRUE(session.LevelEnded()) << rules::MovesText(result.moves);
  const auto& totals = session.level().Totals();
  for (size_t k = 0; k < totals.size(); ++k) EXPECT_GE(totals[k], level.requirements[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SolveEveryLevelTest,
                         ::testing::Range(0, kLevelCount, kLevelSampleStride));

TEST(SolveCommandTest, PrintsTheMovesAndTotalsOfOneLevel) {
  const CommandOutcome outcome = RunSolveArgs({"--level", "0"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "level 0: 1 move path>37 (totals village 0/0, crops 3/3, lodge 0/0, fisher 0/0, "
            "mine 0/0)\n");
}

// The list a line prints is the word after the count, ready to paste: `play --moves` wins the
// level with it as it stands, and with the `;` a list copied with its separator brings.
TEST(SolveCommandTest, ThePrintedListPastesIntoPlay) {
  for (const int level : {1, 3}) {
    const CommandOutcome solved = RunSolveArgs({"--level", std::to_string(level)});
    ASSERT_EQ(solved.status, 0);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(
        solved.out, found, std::regex("level [0-9]+: ([0-9]+) moves ([^ ]+) \\(totals .*\\)\n")))
        << solved.out;
    const std::string list = found[2];
    EXPECT_NE(list.back(), ';') << list;
    EXPECT_EQ(std::to_string(std::count(list.begin(), list.end(), ';') + 1), found[1].str());
    for (const std::string& pasted : {list, list + ";", list + " ; "}) {
      const CommandOutcome played =
          RunCommand({"play", "--level", std::to_string(level), "--moves", pasted});
      EXPECT_EQ(played.status, 0) << pasted << ": " << played.err;
      EXPECT_THAT(played.out, HasSubstr("the level ended")) << pasted;
    }
  }
  // Only one `;` ends a list: two leave an empty move, and one alone is no list.
  for (const std::string bad : {"path>37;;", ";"}) {
    const CommandOutcome played = RunCommand({"play", "--level", "0", "--moves", bad});
    EXPECT_EQ(played.status, 2) << bad;
  }
}

TEST(SolveCommandTest, JsonNamesTheMovesInThePlayForm) {
  const CommandOutcome outcome = RunSolveArgs({"--level", "0", "--json"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("\"solved\":true"));
  EXPECT_THAT(outcome.out, HasSubstr("\"moves\":\"path>37\""));
  EXPECT_THAT(outcome.out, HasSubstr("\"totals\":[0,3,0,0,0]"));
}

TEST(SolveCommandTest, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--level", "50"}, {"--level", "x"}, {"--level", "1", "--all"}, {"--moves", "1"}};
  for (const auto& args : cases) {
    const CommandOutcome outcome = RunSolveArgs(args);
    EXPECT_EQ(outcome.status, 2) << testing::PrintToString(args);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
}

}  // namespace
}  // namespace tl
