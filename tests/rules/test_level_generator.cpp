/*
 * Checks that generated levels can be played, are won by the moves that come with them, look like
 * designed ones and depend on nothing but seed and difficulty. A few fixed seeds stand for the
 * generator's output and are generated afresh in each test that uses them. The moves are replayed
 * through the solver's own view of the level, and the level code is read back to compare boards.
 * The final test covers the grading functions alone, without generating anything.
 */
#include "rules/level_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/level_code.h"

namespace tl::rules {
namespace {

struct SeedCase {
  uint64_t seed;
  Difficulty difficulty;
};

// Every difficulty appears at least once, Normal twice.
const std::vector<SeedCase> kSeedCases = {
    {1, Difficulty::Easy},   {7, Difficulty::Normal},  {20261225, Difficulty::Hard},
    {3, Difficulty::Expert}, {42, Difficulty::Normal},
};

// `wanted` is a plain function pointer, so the lambdas passed in cannot capture anything.
int32_t CountOf(const Level& level, bool (*wanted)(const std::string&)) {
  int32_t count = 0;
  for (const std::string& cell : level.cells) count += wanted(cell) ? 1 : 0;
  return count;
}

TEST(LevelGenerator, EveryLevelIsProvenPlayableAndWonByItsOwnMoves) {
  for (const SeedCase& c : kSeedCases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + " " +
                 std::string(DifficultyName(c.difficulty)));
    const GeneratedLevel made = GenerateLevel(c.seed, c.difficulty);
    EXPECT_FALSE(UnplayableReason(made.level));
    EXPECT_EQ(made.level.origin.kind, LevelOrigin::Kind::Generated);
    EXPECT_EQ(made.level.origin.seed, c.seed);
    EXPECT_EQ(made.level.origin.difficulty, c.difficulty);

    const SolverLevel start = SolverLevelOf(made.level);
    // A level that already met its requirements would be won without a move and make the check
    // after the moves meaningless.
    EXPECT_FALSE(MeetsRequirements(TotalsOf(start), start.requirements));
    const std::optional<SolverLevel> end = ApplyMoves(start, made.moves);
    // ApplyMoves gives no level when the moves cannot be carried out; stopping here keeps the next
    // line from reading an empty optional.
    ASSERT_TRUE(end);
    EXPECT_TRUE(MeetsRequirements(TotalsOf(*end), start.requirements));
    // Ties the grade to the moves handed out: both have to describe the same solution.
    EXPECT_EQ(made.grade.movesNeeded, static_cast<int32_t>(made.moves.size()));

    const LevelCodeReading read = ReadLevelCode(made.code);
    // `read.level` is dereferenced next, so a failed reading ends the test and shows its reason.
    ASSERT_TRUE(read.level) << read.reason;
    EXPECT_TRUE(read.level->SameBoard(made.level));
  }
}

TEST(LevelGenerator, LevelsLookDesigned) {
  for (const SeedCase& c : kSeedCases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const Level level = GenerateLevel(c.seed, c.difficulty).level;
    EXPECT_EQ(CountOf(level, [](const std::string& code) { return code == "C"; }), 1);
    // The city is left out so that it cannot satisfy the demand for a locked island by itself.
    EXPECT_GE(
        CountOf(level, [](const std::string& code) { return IsLockedCode(code) && code != "C"; }),
        1);
    EXPECT_GE(CountOf(level, [](const std::string& code) { return IsStockCode(code); }), 4);
    EXPECT_GE(CountOf(level,
                      [](const std::string& code) {
                        return TypeOfCode(code) == IslandType::Mountain ||
                               TypeOfCode(code) == IslandType::Rocks;
                      }),
              1);
    // Most of the board stays open sea, as in the designed levels.
    EXPECT_GE(CountOf(level, [](const std::string& code) { return code == "0"; }), 20);
  }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevelAndOthersDiffer) {
  const GeneratedLevel first = GenerateLevel(99, Difficulty::Normal);
  EXPECT_EQ(GenerateLevel(99, Difficulty::Normal).code, first.code);
  EXPECT_NE(GenerateLevel(100, Difficulty::Normal).code, first.code);
  // The difficulty shapes the level too: the same seed with another one must give a different
  // code.
  EXPECT_NE(GenerateLevel(99, Difficulty::Hard).code, first.code);
}

TEST(LevelGenerator, TakenAPieceAtATimeItMakesTheSameLevel) {
  LevelGeneration generation(5, Difficulty::Hard);
  // Counts just the calls that left work to do, so more than 1 means at least three calls and
  // proves the generation really was split up.
  int steps = 0;
  while (!generation.Advance(500)) ++steps;
  EXPECT_GT(steps, 1);
  // Result is read after Advance has returned true, when the level is complete.
  EXPECT_EQ(generation.Result().code, GenerateLevel(5, Difficulty::Hard).code);
}

TEST(LevelGenerator, HarderAsksGiveHigherGrades) {
  int32_t easy = 0;
  int32_t expert = 0;
  for (uint64_t seed = 10; seed < 13; ++seed) {
    // The scores are summed over seeds 10 to 12, so a single easy level may outscore its expert
    // counterpart without failing the test.
    easy += GenerateLevel(seed, Difficulty::Easy).grade.score;
    expert += GenerateLevel(seed, Difficulty::Expert).grade.score;
  }
  EXPECT_LT(easy, expert);
}

TEST(LevelGrade, ScoresFallInTheirBandsInOrder) {
  Difficulty last = Difficulty::Easy;
  for (int32_t score = 0; score < 80; ++score) {
    const Difficulty now = DifficultyOfScore(score);
    // Relies on the Difficulty values being declared from easiest to hardest. A higher score may
    // stay in its band or move up, but not fall back.
    EXPECT_GE(static_cast<int>(now), static_cast<int>(last)) << score;
    last = now;
  }
  EXPECT_EQ(DifficultyOfScore(0), Difficulty::Easy);
  // `last` now holds the band of score 79, so the top band has to begin at or below that.
  EXPECT_EQ(last, Difficulty::Expert);
  // Each part adds to the score: more moves, more boards, a search that gave up, closer asks.
  EXPECT_LT(GradeScore(100, true, 10, 800), GradeScore(100, true, 11, 800));
  // One argument changes per line, so each comparison isolates one part: here 100 boards against
  // 1000 with the same moves and closeness.
  EXPECT_LT(GradeScore(100, true, 10, 800), GradeScore(1000, true, 10, 800));
  EXPECT_LT(GradeScore(8000, true, 10, 800), GradeScore(8000, false, 10, 800));
  EXPECT_LT(GradeScore(100, true, 10, 500), GradeScore(100, true, 10, 1000));
}

}  // namespace
}  // namespace tl::rules
