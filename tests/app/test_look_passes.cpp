#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/solver_level.h"

namespace tl {
namespace {

// Every object below `object` with its own shown flag and, for animations, whether they play;
// depth first, so two trees read the same exactly when they look the same.
void Picture(const Object& object, std::string& out) {
  out += object.name();
  out += object.shownSelf() ? '+' : '-';
  if (const AnimationSwitch* animation = object.Get<AnimationSwitch>())
    out += animation->playing ? '>' : '|';
  out += '(';
  for (const auto& child : object.children()) Picture(*child, out);
  out += ')';
}

std::string LooksOf(const HexGrid& grid) {
  std::string out;
  for (const Ref<Island>& island : grid.islands)
    if (island) Picture(island->object(), out);
  return out;
}

class LookPassTest : public ::testing::TestWithParam<int> {};

// A pass leaves the looks of islands whose neighbourhood did not change as they are; those looks
// must be exactly what applying every island's looks afresh gives, and applying them afresh must
// make nothing new (no overlay, no effect).
TEST_P(LookPassTest, LooksKeptFromPassToPassEqualLooksAppliedAfresh) {
  const int levelNb = GetParam();
  PlaySession session(levelNb);
  HexGrid& grid = *session.screen().grid;
  const rules::SolverResult known =
      rules::Solve(SolverLevelOf(LevelTable()[static_cast<size_t>(levelNb)], BoardTiles(grid)));
  ASSERT_TRUE(known.solved);
  const std::span<const rules::Move> beforeWin(known.moves.data(), known.moves.size() - 1);
  // The moves a player makes, then the first placed island lifted and put back where it was.
  session.Play(ParseMoves(rules::MovesText(beforeWin)));
  ASSERT_FALSE(session.LevelEnded());
  if (!beforeWin.empty() && !beforeWin[0].from && beforeWin[0].to)
    session.Play(
        ParseMoves(std::to_string(*beforeWin[0].to) + ">palette;" + rules::MoveText(beforeWin[0])));
  session.scene().Frame(1.0f / 60.0f);

  const std::string kept = LooksOf(grid);
  const size_t objects = session.scene().ObjectCount();
  for (const Ref<Island>& island : grid.islands)
    if (island) island->lookCache.applied.reset();
  grid.islands.front()->CheckAllNeighbours();
  EXPECT_EQ(LooksOf(grid), kept);
  EXPECT_EQ(session.scene().ObjectCount(), objects);
}

// Levels with every kind of workshop, forests, mountains, villages, fishers' lakes and rocks.
INSTANTIATE_TEST_SUITE_P(Levels, LookPassTest, ::testing::Values(12, 24, 30, 38, 48));

}  // namespace
}  // namespace tl
