#include "rules/level_verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/level_code.h"

namespace tl::rules {
namespace {

// Level 1: a locked crops field on 38 fed by the rivers, a stock path that reaches the city.
constexpr std::string_view kLevelOne = "1RAAAAAOgHE89YAdAAAAMN";

Level LevelOne() {
  const LevelCodeReading read = ReadLevelCode(kLevelOne);
  EXPECT_TRUE(read.level) << read.reason;
  return read.level.value_or(Level{});
}

// A generated level whose known win takes six moves.
const GeneratedLevel& Generated() {
  static const GeneratedLevel made = GenerateLevel(4, Difficulty::Easy);
  return made;
}

Level GeneratedAsRead() {
  const LevelCodeReading read = ReadLevelCode(Generated().code);
  EXPECT_TRUE(read.level) << read.reason;
  return read.level.value_or(Level{});
}

struct VerdictCase {
  std::string name;
  std::function<Level()> level;
  LevelVerdict::Kind kind;
  std::string badge;
};

// `base` with `change` made to it.
std::function<Level()> Changed(Level (*base)(), std::function<void(Level&)> change) {
  return [base, change] {
    Level level = base();
    change(level);
    return level;
  };
}

const std::vector<VerdictCase>& Cases() {
  static const std::vector<VerdictCase> cases = {
      {"level one", LevelOne, LevelVerdict::Kind::Winnable, "Winnable in 1 move · Easy"},
      {"no city", Changed(LevelOne, [](Level& l) { l.cells[36] = "0"; }),
       LevelVerdict::Kind::CannotBeWon, "Cannot be won: no city"},
      {"two cities", Changed(LevelOne, [](Level& l) { l.cells[0] = "C"; }),
       LevelVerdict::Kind::CannotBeWon, "Cannot be won: 2 cities, not one"},
      {"a goal no island gives", Changed(LevelOne, [](Level& l) { l.requirements[0] = 2; }),
       LevelVerdict::Kind::CannotBeWon,
       "Cannot be won: asks for village but has no village island to give it"},
      {"more than one crops field can grow",
       Changed(LevelOne, [](Level& l) { l.requirements[1] = 7; }), LevelVerdict::Kind::CannotBeWon,
       "Cannot be won: the crops goal needs more than the stock can give"},
      {"nothing asked", Changed(LevelOne, [](Level& l) { l.requirements[1] = 0; }),
       LevelVerdict::Kind::CannotBeWon,
       "Cannot be won: asks for nothing, so there is nothing to play"},
      {"generated", GeneratedAsRead, LevelVerdict::Kind::Winnable, "Winnable in 6 moves · Easy"},
      // Past the best totals any search of the level found, yet within what its islands could
      // give if each gave all it can: only a search could tell, and it gives up.
      {"a goal past the best found",
       Changed(GeneratedAsRead,
               [](Level& l) {
                 for (size_t k = 0; k < kTotalCount; ++k)
                   if (l.requirements[k]) l.requirements[k] = Generated().best[k] + 1;
               }),
       LevelVerdict::Kind::NotProven, "Not proven yet: no win in 8,000 boards"},
  };
  return cases;
}

TEST(LevelVerdict, SaysWhetherEachFixtureCanBeWon) {
  for (const VerdictCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const SolverLevel board = SolverLevelOf(c.level());
    const LevelVerdict verdict = CheckLevel(board);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(VerdictBadge(verdict), c.badge);
    EXPECT_EQ(verdict.movesNeeded, static_cast<int>(verdict.moves.size()));
    if (verdict.kind == LevelVerdict::Kind::NotProven) {
      EXPECT_GE(verdict.boardsSearched, kVerdictBoards);
    }
    if (verdict.kind == LevelVerdict::Kind::CannotBeWon) {
      EXPECT_EQ(verdict.boardsSearched, 0);
      EXPECT_TRUE(verdict.moves.empty());
    }
  }
}

TEST(LevelVerdict, AWinnableLevelComesWithMovesThatWinIt) {
  for (const VerdictCase& c : Cases()) {
    if (c.kind != LevelVerdict::Kind::Winnable) continue;
    SCOPED_TRACE(c.name);
    const SolverLevel board = SolverLevelOf(c.level());
    const LevelVerdict verdict = CheckLevel(board);
    EXPECT_TRUE(verdict.reason.empty());
    const std::optional<SolverLevel> end = ApplyMoves(board, verdict.moves);
    ASSERT_TRUE(end);
    EXPECT_TRUE(MeetsRequirements(TotalsOf(*end), board.requirements));
    EXPECT_GT(verdict.boardsSearched, 0);
    EXPECT_EQ(verdict.difficulty, DifficultyOfScore(verdict.score));
  }
  EXPECT_EQ(MovesText(CheckLevel(SolverLevelOf(LevelOne())).moves), "path>37");
}

TEST(LevelVerdict, AdvancingInSharesGivesWhatCheckingAtOnceGives) {
  for (const VerdictCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const SolverLevel board = SolverLevelOf(c.level());
    const LevelVerdict whole = CheckLevel(board);
    VerdictRun run(board);
    int shares = 0;
    while (!run.Done()) {
      EXPECT_EQ(run.Result().kind, LevelVerdict::Kind::Checking);
      EXPECT_EQ(VerdictBadge(run.Result()), "Checking…");
      run.Advance(300);
      ++shares;
    }
    EXPECT_TRUE(run.Advance(300));
    const LevelVerdict& pieces = run.Result();
    EXPECT_EQ(pieces.kind, whole.kind);
    EXPECT_EQ(pieces.reason, whole.reason);
    EXPECT_EQ(MovesText(pieces.moves), MovesText(whole.moves));
    EXPECT_EQ(pieces.boardsSearched, whole.boardsSearched);
    EXPECT_EQ(pieces.score, whole.score);
    EXPECT_EQ(pieces.difficulty, whole.difficulty);
    // A search that gives up takes many shares (a share finishes the board it is expanding, so
    // it may run past its count); a proof by the rules alone takes none.
    if (whole.kind == LevelVerdict::Kind::NotProven) EXPECT_GE(shares, kVerdictBoards / 300 / 2);
    if (whole.kind == LevelVerdict::Kind::CannotBeWon) EXPECT_EQ(shares, 0);
  }
}

TEST(LevelVerdict, BadgesCountMovesAndNameTheGrade) {
  LevelVerdict verdict;
  verdict.kind = LevelVerdict::Kind::Winnable;
  const struct {
    int moves;
    Difficulty difficulty;
    std::string badge;
  } cases[] = {
      {1, Difficulty::Easy, "Winnable in 1 move · Easy"},
      {12, Difficulty::Hard, "Winnable in 12 moves · Hard"},
      {0, Difficulty::Normal, "Winnable in 0 moves · Normal"},
      {30, Difficulty::Expert, "Winnable in 30 moves · Expert"},
  };
  for (const auto& c : cases) {
    verdict.movesNeeded = c.moves;
    verdict.difficulty = c.difficulty;
    EXPECT_EQ(VerdictBadge(verdict), c.badge);
  }
}

TEST(LevelVerdict, CodesKeepTheirReasonsInFullSentences) {
  Level noCity = LevelOne();
  noCity.cells[36] = "0";
  EXPECT_EQ(ReadLevelCode(LevelCode(noCity)).reason, "its board has no city");
  Level nothing = LevelOne();
  nothing.requirements[1] = 0;
  EXPECT_EQ(ReadLevelCode(LevelCode(nothing)).reason,
            "it asks for nothing, so there is nothing to play");
}

}  // namespace
}  // namespace tl::rules
