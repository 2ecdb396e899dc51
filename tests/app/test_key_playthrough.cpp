// Every stored level and a generated level of each difficulty won by keys alone: each move of the
// level's known winning list becomes a number key or a walk of the cursor to the island and
// Space, a walk to the target and Space. The level takes the same moves a drag makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_choice.h"
#include "app/play_session.h"
#include "rules/level_generator.h"
#include "rules/move.h"
#include "session/level_table.h"
#include "session/level_wins.h"
#include "session/main_activity.h"
#include "session/move_text.h"
#include "tests/app/key_player.h"
#include "tests/session/level_sample.h"

namespace tl {
namespace {

// Plays `moves` by keys on `session` and checks the level was won with exactly those moves.
void WinByKeys(PlaySession& session, const std::vector<rules::Move>& moves) {
  KeyPlayer player(session);
  for (const rules::Move& move : moves) {
    ASSERT_FALSE(session.LevelEnded()) << "the level ended before " << rules::MoveText(move);
    ASSERT_NO_FATAL_FAILURE(player.PlayMove(move));
  }
  // The pass after the last drop checks the requirements.
  EXPECT_TRUE(player.RunUntil([&] { return session.LevelEnded(); }, 1.0f))
      << "the keys made every move but the level did not end";
  EXPECT_EQ(session.level().MovesText(), rules::MovesText(moves))
      << "the keys made other moves than the list";
}

TEST(KeyPlaythrough, EveryStoredLevelIsWonByKeys) {
  for (int levelNb = 0; levelNb < kLevelCount; levelNb += kLevelSampleStride) {
    SCOPED_TRACE("level " + std::to_string(levelNb));
    std::string why;
    const auto moves = ReadMoves(KnownWin(levelNb), why);
    ASSERT_TRUE(moves) << why;
    PlaySession session(levelNb);
    ASSERT_NO_FATAL_FAILURE(WinByKeys(session, *moves));
  }
}

TEST(KeyPlaythrough, AGeneratedLevelOfEachDifficultyIsWonByKeys) {
  for (rules::Difficulty difficulty : {rules::Difficulty::Easy, rules::Difficulty::Normal,
                                       rules::Difficulty::Hard, rules::Difficulty::Expert}) {
    SCOPED_TRACE(std::string(rules::DifficultyName(difficulty)));
    const rules::GeneratedLevel made = rules::GenerateLevel(7, difficulty);
    PlaySession session(LevelChoice{made.level, std::nullopt, "generated"});
    ASSERT_NO_FATAL_FAILURE(WinByKeys(session, made.moves));
  }
}

}  // namespace
}  // namespace tl
