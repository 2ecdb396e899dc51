#include "rules/level_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "rules/level_code.h"
#include "rules/level_design.h"
#include "rules/short_win.h"
#include "rules/solver_layout.h"

namespace tl::rules {
namespace {

struct SeedCase {
  uint64_t seed;
  Difficulty difficulty;
};

const std::vector<SeedCase> kSeedCases = {
    {1, Difficulty::Easy},   {7, Difficulty::Normal},  {20261225, Difficulty::Hard},
    {3, Difficulty::Expert}, {42, Difficulty::Normal}, {8, Difficulty::Easy},
    {91, Difficulty::Easy},  {140, Difficulty::Easy},  {5057, Difficulty::Easy},
};

// The level as a player finds it: read back from its code, knowing nothing of its design.
SolverLevel PlayersStart(const Level& level) {
  const LevelCodeReading read = ReadLevelCode(LevelCode(level));
  EXPECT_TRUE(read.level) << read.reason;
  return SolverLevelOf(read.level ? *read.level : level);
}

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
    EXPECT_FALSE(MeetsRequirements(TotalsOf(start), start.requirements));
    const std::optional<SolverLevel> end = ApplyMoves(start, made.moves);
    ASSERT_TRUE(end);
    EXPECT_TRUE(MeetsRequirements(TotalsOf(*end), start.requirements));
    EXPECT_EQ(made.grade.movesNeeded, static_cast<int32_t>(made.moves.size()));
    EXPECT_GE(made.moves.size(), 4u);
    const std::optional<std::vector<Move>> shortWin = ShortWin(PlayersStart(made.level), 3);
    EXPECT_FALSE(shortWin) << MovesText(shortWin.value_or(std::vector<Move>{}));
    // The best totals are each the best found, so they reach the end of the winning list's.
    for (size_t k = 0; k < kTotalCount; ++k) EXPECT_GE(made.best[k], TotalsOf(*end)[k]) << k;

    const LevelCodeReading read = ReadLevelCode(made.code);
    ASSERT_TRUE(read.level) << read.reason;
    EXPECT_TRUE(read.level->SameBoard(made.level));
  }
}

TEST(LevelGenerator, LevelsLookDesigned) {
  for (const SeedCase& c : kSeedCases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const Level level = GenerateLevel(c.seed, c.difficulty).level;
    EXPECT_EQ(CountOf(level, [](const std::string& code) { return code == "C"; }), 1);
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

// Under the sanitizers the proof's search runs many times slower and what they look for does not
// depend on the seed: there each run checks its first fifty seeds.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSeedsChecked = 50;
#else
constexpr uint64_t kSeedsChecked = 250;
#endif

// What the generator grades, over a thousand seeds per difficulty (in four runs of 250, which
// can go side by side): the proof wins the level as a player finds it in four moves or more, and
// no three moves or fewer win it.
class GradedDesigns : public testing::TestWithParam<std::tuple<Difficulty, uint64_t>> {};

TEST_P(GradedDesigns, NeedFourMovesOrMore) {
  const auto [difficulty, run] = GetParam();
  for (uint64_t seed = run * 250; seed < run * 250 + kSeedsChecked; ++seed) {
    LevelRandom random(seed);
    std::optional<ProvenDesign> proven;
    while (!proven) proven = ProveDesign(random, difficulty);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + LevelCode(proven->level));
    const SolverLevel start = PlayersStart(proven->level);
    const std::optional<SolverLevel> end = ApplyMoves(start, proven->proof.moves);
    ASSERT_TRUE(end);
    EXPECT_TRUE(MeetsRequirements(TotalsOf(*end), start.requirements));
    EXPECT_GE(proven->proof.moves.size(), 4u);
    const std::optional<std::vector<Move>> shortWin = ShortWin(start, 3);
    EXPECT_FALSE(shortWin) << MovesText(shortWin.value_or(std::vector<Move>{}));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, GradedDesigns,
                         testing::Combine(testing::Values(Difficulty::Easy, Difficulty::Normal,
                                                          Difficulty::Hard, Difficulty::Expert),
                                          testing::Range<uint64_t>(0, 4)),
                         [](const testing::TestParamInfo<std::tuple<Difficulty, uint64_t>>& info) {
                           return std::string(DifficultyName(std::get<0>(info.param))) + "_seeds_" +
                                  std::to_string(std::get<1>(info.param) * 250);
                         });

TEST(LevelDesign, StockMarksTellNothingOfTheDesign) {
  LevelRandom random(77);
  int32_t places = 0;
  int32_t marked = 0;
  double byChance = 0;
  for (int designs = 0; designs < 200;) {
    const std::optional<generating::Design> design =
        generating::DesignLevel(random, static_cast<Difficulty>(designs % 4));
    if (!design) continue;
    ++designs;
    // One mark for each stock island, on the palette it fills.
    std::array<int32_t, kPaletteCount> stock = {};
    for (const auto& [palette, cell] : design->stockPlaces) ++stock[palette];
    EXPECT_EQ(SolverLevelOf(design->level).stock, stock);
    int32_t sea = 0;
    for (const std::string& code : design->level.cells) sea += IsStockCode(code) || code == "0";
    for (const auto& [palette, cell] : design->stockPlaces) {
      const std::string& code = design->level.cells[static_cast<size_t>(cell)];
      EXPECT_TRUE(code == "0" || IsStockCode(code)) << code;
      ++places;
      marked += IsStockCode(code) && TypeOfCode(code) == kPaletteTypes[palette] ? 1 : 0;
      byChance += static_cast<double>(stock[palette]) / sea;
    }
  }
  // The designed cells carry marks of their own type about as often as any sea cell would.
  EXPECT_GT(places, 1000);
  EXPECT_LT(marked, byChance * 1.5);
}

TEST(LevelGenerator, WinningDropsLandOnMarksOfTheirTypeNoMoreThanByChance) {
  int32_t drops = 0;
  int32_t onMarks = 0;
  double byChance = 0;
  for (const SeedCase& c : kSeedCases) {
    const GeneratedLevel made = GenerateLevel(c.seed, c.difficulty);
    const SolverLevel start = SolverLevelOf(made.level);
    int32_t sea = 0;
    for (const std::string& code : made.level.cells) sea += IsStockCode(code) || code == "0";
    for (const Move& move : made.moves) {
      if (move.from || !move.to || !move.palette) continue;
      ++drops;
      const std::string& code = made.level.cells[static_cast<size_t>(*move.to)];
      onMarks += IsStockCode(code) && TypeOfCode(code) == kPaletteTypes[*move.palette] ? 1 : 0;
      byChance += static_cast<double>(start.stock[*move.palette]) / sea;
    }
  }
  EXPECT_GT(drops, 40);
  EXPECT_LT(onMarks, byChance * 2 + 2);
}

TEST(LevelDesign, CitiesStandAsFarFromTheMiddleAsTheStoredLevelsDo) {
  LevelRandom random(5);
  std::array<int32_t, 7> byDistance = {};
  for (int designs = 0; designs < 400;) {
    const std::optional<generating::Design> design =
        generating::DesignLevel(random, static_cast<Difficulty>(designs % 4));
    if (!design) continue;
    ++designs;
    for (int32_t cell = 0; cell < kBoardCellCount; ++cell)
      if (design->level.cells[static_cast<size_t>(cell)] == "C")
        ++byDistance[static_cast<size_t>(CellsApart(cell, 36))];
  }
  EXPECT_EQ(byDistance[6], 0);
  for (size_t away = 0; away <= 5; ++away) EXPECT_GT(byDistance[away], 0) << away;
}

TEST(LevelGenerator, ADifficultyOtherThanTheOneAskedComesAfterTwelveGradedDesigns) {
  int32_t missed = 0;
  // Seeds around some whose hard levels grade as normal.
  for (uint64_t seed : {10, 11, 12, 25, 26}) {
    const GeneratedLevel made = GenerateLevel(seed, Difficulty::Hard);
    EXPECT_GE(made.attempts, 1);
    if (made.grade.difficulty == Difficulty::Hard) continue;
    ++missed;
    EXPECT_GE(made.attempts, 12) << seed;
  }
  EXPECT_GT(missed, 0);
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
