// Walks of hints from part-played boards: each wins in the number of moves its first hint
// announced, and the hint in the game is the hint command's for the same moves.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/hint_command.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "app/solve_command.h"
#include "engine/scene.h"
#include "rules/board_geometry.h"
#include "rules/hint_walk.h"
#include "rules/solver.h"
#include "rules/solver_layout.h"
#include "session/hint_guide.h"
#include "session/hint_walks.h"
#include "session/level_table.h"
#include "session/level_wins.h"
#include "session/main_activity.h"
#include "tests/app/part_played.h"
#include "tests/session/level_sample.h"

namespace tl {
namespace {

// The pointer input of the play command with fewer frames per move, as the solve test takes it.
constexpr DragTiming kReplayTiming{1.0f / 60.0f, 3, 1.0f, 0.1f};

// A level of the table at its start, as the hint command sees it, with its known winning list.
struct Level {
  int levelNb;
  rules::SolverLevel start;
  std::vector<rules::Move> known;
};

Level LevelOf(int levelNb, const std::vector<rules::SnapshotTile>& tiles) {
  rules::SolverLevel start = SolverLevelOf(LevelTable()[static_cast<size_t>(levelNb)], tiles);
  std::vector<rules::Move> known = KnownPlan(StoredLevel(levelNb), start);
  return {levelNb, std::move(start), std::move(known)};
}

// Takes hint after hint from `moves` (a script in the play form) on `level` through the hint
// command's own function, checking that each hint announces one move fewer than the last; the
// moves made, hints included.
std::string FollowHints(const Level& level, std::string moves) {
  const int levelNb = level.levelNb;
  size_t announced = 0;
  for (int hints = 0; hints < 80; ++hints) {
    const Hint hint = HintOn(level.start, level.known, ParseMoves(moves));
    if (hint.won) {
      EXPECT_EQ(announced, hints == 0 ? 0u : 1u) << "level " << levelNb << ": " << moves;
      return moves;
    }
    EXPECT_TRUE(hint.found) << "level " << levelNb << ": " << moves;
    if (!hint.found) return moves;
    if (hints > 0) {
      EXPECT_EQ(hint.plan.size(), announced - 1) << "level " << levelNb << ": " << moves;
    }
    announced = hint.plan.size();
    moves += (moves.empty() ? "" : ";") + rules::MoveText(hint.plan.front());
  }
  ADD_FAILURE() << "level " << levelNb << " not won after 80 hints: " << moves;
  return moves;
}

// A board where hints searched afresh each time used to lead the player round in a circle.
struct LoopBoard {
  int levelNb;
  const char* moves;
};

class HintLoopBoardTest : public ::testing::TestWithParam<LoopBoard> {};

TEST_P(HintLoopBoardTest, HintsFromItWinAsAnnounced) {
  const LoopBoard& board = GetParam();
  const std::string moves = FollowHints(LevelOf(board.levelNb, rules::BoardTiles()), board.moves);
  PlaySession session(board.levelNb);
  session.Play(ParseMoves(moves), kReplayTiming);
  EXPECT_TRUE(session.LevelEnded()) << moves;
}

INSTANTIATE_TEST_SUITE_P(
    Loops, HintLoopBoardTest,
    ::testing::Values(LoopBoard{14, "path>13;13>23"},
                      LoopBoard{14, "55>palette;path>65;path>56;65>palette;forest>72"},
                      LoopBoard{7, "29>30;50>1;30>38;forest>18;18>palette;river>39;39>48;river>23"},
                      LoopBoard{
                          34,
                          "river>6;river>12;river>13;river>14;river>15;river>16;river>18;river>22;"
                          "river>24;path>27;river>28;river>29;path>33;path>35;path>20;6>palette;"
                          "river>44;27>51;river>58;river>32;path>8;path>71"}));

// From the level start the hints take no more moves than the solver's list, and they are its
// moves.
TEST(HintWalkTest, FromTheLevelStartTheHintsFollowTheSolversList) {
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  for (const int levelNb : {0, 14, 33, 47}) {
    const Level level = LevelOf(levelNb, tiles);
    const rules::SolverResult solved = rules::Solve(level.start);
    ASSERT_TRUE(solved.solved);
    EXPECT_EQ(FollowHints(level, ""), rules::MovesText(solved.moves))
        << "level " << levelNb << " (scripts/level-wins keeps the known wins up to date)";
  }
}

// A seeded walk over part-played boards of every level: careless drops, moves and islands sent
// back after a share of the known list. Each walk of hints wins as announced, and the game's own
// hint, after the same moves played through the pointer and two of the hints followed, is the
// command's.
class HintWalkEveryLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(HintWalkEveryLevelTest, PartPlayedBoardsAreWonAndTheGameAgrees) {
  const int levelNb = GetParam();
  const Level level = LevelOf(levelNb, rules::BoardTiles());
  // The level's kept list is a win from its start that ends with its winning move: the walk
  // takes it as it is.
  ASSERT_FALSE(level.known.empty());
  EXPECT_EQ(rules::MovesText(rules::HintWalk(level.start, level.known, {0}).Plan()),
            KnownWin(levelNb));
  test::Draws draws(31 + static_cast<uint64_t>(levelNb));
  const std::optional<test::PartPlayed> played =
      test::DrawPartPlayed(levelNb, level.start, level.known, draws);
  ASSERT_TRUE(played);
  const std::string drawn = rules::MovesText(played->moves);
  FollowHints(level, drawn);

  PlaySession session(levelNb);
  std::string moves = drawn;
  for (int followed = 0; followed <= 2; ++followed) {
    session.Play(ParseMoves(moves), kReplayTiming);
    if (session.LevelEnded()) break;
    const Hint hint =
        HintOn(level.start, level.known, ParseMoves(session.level().session().MovesText()));
    ASSERT_TRUE(hint.found) << moves;
    HintGuide& guide = *session.scene().FindSingle<HintGuide>();
    guide.ShowHint();
    ASSERT_TRUE(guide.ShownMove()) << moves;
    EXPECT_EQ(rules::MoveText(*guide.ShownMove()), rules::MoveText(hint.plan.front())) << moves;
    EXPECT_EQ(guide.MovesToWin(), hint.plan.size()) << moves;
    moves = rules::MoveText(hint.plan.front());
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, HintWalkEveryLevelTest,
                         ::testing::Range(0, kLevelCount, kLevelSampleStride));

// Careless moves drawn on `board` of `level` that do not win it; as many as could be drawn, up to
// `count`.
std::vector<rules::Move> CarelessMoves(const rules::SolverLevel& board, size_t count,
                                       test::Draws& draws) {
  std::vector<rules::Move> moves;
  rules::SolverLevel now = board;
  for (size_t tries = 0; moves.size() < count && tries < 4 * count; ++tries) {
    const std::optional<rules::Move> move = test::CarelessMove(now, draws);
    if (!move) break;
    rules::SolverLevel next = *rules::ApplyMoves(now, std::span(&*move, 1));
    if (rules::MeetsRequirements(rules::TotalsOf(next), next.requirements)) continue;
    moves.push_back(*move);
    now = std::move(next);
  }
  return moves;
}

// A walk taken back to a state it kept, and a walk brought to another history that shares a
// start with the one it followed, stand where a walk from the level start over the same moves
// stands: the same board, plan, evaluations and end.
TEST(HintWalkTest, GoingBackAndFollowingAnotherHistoryIsWalkingItAfresh) {
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  for (const int levelNb : {5, 27, 42}) {
    SCOPED_TRACE(testing::Message() << "level " << levelNb);
    const Level level = LevelOf(levelNb, tiles);
    test::Draws draws(7 + static_cast<uint64_t>(levelNb));
    const std::vector<rules::Move> first = CarelessMoves(level.start, 14, draws);
    ASSERT_GE(first.size(), 10u);
    const auto fresh = [&](std::span<const rules::Move> moves) {
      rules::HintWalk walk(level.start, level.known);
      TakeMoves(walk, moves);
      return walk;
    };
    const auto expectSame = [](const rules::HintWalk& walk, const rules::HintWalk& afresh) {
      EXPECT_EQ(rules::MovesText(walk.Taken()), rules::MovesText(afresh.Taken()));
      EXPECT_EQ(rules::MovesText(walk.Plan()), rules::MovesText(afresh.Plan()));
      EXPECT_EQ(walk.Evaluations(), afresh.Evaluations());
      EXPECT_EQ(walk.Won(), afresh.Won());
      EXPECT_EQ(rules::solving::StartLayout(walk.Board()).cells,
                rules::solving::StartLayout(afresh.Board()).cells);
    };
    rules::HintWalk walk(level.start, level.known);
    ASSERT_TRUE(FollowMoves(walk, first, first.size()));
    for (const size_t back : {first.size() - 1, size_t{6}, size_t{0}}) {
      rules::HintWalk kept = walk;
      kept.Back(back);
      expectSame(kept, fresh(std::span(first).first(back)));
    }
    // Four moves undone, then others made in their place.
    std::vector<rules::Move> second(first.begin(), first.end() - 4);
    const std::vector<rules::Move> others =
        CarelessMoves(*rules::ApplyMoves(level.start, second), 5, draws);
    second.insert(second.end(), others.begin(), others.end());
    // A few moves at a time, as the game takes them frame by frame.
    while (!FollowMoves(walk, second, 2)) {
    }
    expectSame(walk, fresh(second));
  }
}

// The game's hint, after moves made and undone in play with the frames between them, is the
// command's for the same moves; the walk has taken them as they were made.
TEST(HintWalkTest, TheGamesHintAfterUndoneMovesIsTheCommands) {
  const int levelNb = 42;
  const Level level = LevelOf(levelNb, rules::BoardTiles());
  test::Draws draws(2027);
  const std::vector<rules::Move> drawn = CarelessMoves(level.start, 8, draws);
  ASSERT_GE(drawn.size(), 6u);
  std::vector<rules::Move> kept(drawn.begin(), drawn.end() - 2);
  const std::vector<rules::Move> others =
      CarelessMoves(*rules::ApplyMoves(level.start, kept), 3, draws);
  const std::string script =
      rules::MovesText(drawn) + ";undo;undo;" + rules::MovesText(others) + ";undo";
  PlaySession session(levelNb);
  HintGuide& guide = *session.scene().FindSingle<HintGuide>();
  for (const std::string& moves : {rules::MovesText(drawn), std::string("undo;undo"),
                                   rules::MovesText(others), std::string("undo")}) {
    session.Play(ParseMoves(moves), kReplayTiming);
    ASSERT_FALSE(session.LevelEnded());
    const Hint hint =
        HintOn(level.start, level.known, ParseMoves(session.level().session().MovesText()));
    ASSERT_TRUE(hint.found) << script;
    // The walk took the moves as they were made, before any hint asked for them.
    EXPECT_EQ(guide.MovesFollowed(), session.level().session().history().done().size());
    guide.ShowHint();
    ASSERT_TRUE(guide.ShownMove()) << script;
    EXPECT_EQ(rules::MoveText(*guide.ShownMove()), rules::MoveText(hint.plan.front())) << script;
    EXPECT_EQ(guide.MovesToWin(), hint.plan.size()) << script;
  }
  EXPECT_EQ(HintOn(level.start, level.known, ParseMoves(script)).plan.size(), guide.MovesToWin());
}

}  // namespace
}  // namespace tl
