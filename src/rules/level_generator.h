#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/level.h"
#include "rules/level_random.h"
#include "rules/solver.h"

namespace tl::rules {

// Boards the grading search may take from a level's start; a search that has not won by then
// counts as one past it.
inline constexpr int64_t kGradingBoards = 8000;

// How hard a level proved: what the search from its start took, the moves of its winning list
// and how close the requirements sit to the best totals found, with the score they add up to and
// the difficulty that score falls in.
struct LevelGrade {
  // Boards the search took from the level start without the design's stock places.
  int64_t boardsSearched = 0;
  // Whether that search won within `kGradingBoards`.
  bool searchWon = false;
  // Moves of the winning list.
  int32_t movesNeeded = 0;
  // The requirements over the best totals found, summed over the totals asked for, per thousand.
  int32_t closeness = 0;
  // `movesNeeded` + the bit length of `boardsSearched` (one more when the search did not win)
  // + `closeness` / 250, all in whole numbers.
  int32_t score = 0;
  Difficulty difficulty = Difficulty::Easy;
};

// The difficulty a grade's score falls in, by the bands calibrated on the designed levels.
Difficulty DifficultyOfScore(int32_t score);

// The score of a grade from its parts, as `LevelGrade::score` describes it.
int32_t GradeScore(int64_t boardsSearched, bool searchWon, int32_t movesNeeded, int32_t closeness);

// What the search from the level start and a winning list say about `level`; `winning` are the
// moves that win it and `best` the best totals found by any search of it.
LevelGrade GradeLevel(const SolverLevel& level, const SolverResult& search,
                      const std::vector<Move>& winning,
                      const std::array<int32_t, kTotalCount>& best);

// Grades a level of any origin: solves it in full for its winning list and best totals, and
// runs the grading search from its start. Used to calibrate the bands on the designed levels.
LevelGrade GradeAnyLevel(const Level& level);

// A design the generator goes on to grade: its level, the level start knowing where the design
// puts the stock islands, and the solver's proof that it wins from there.
struct ProvenDesign {
  Level level;
  SolverLevel start;
  SolverResult proof;
};

// The next design drawn from `random` for `difficulty` when it is one to grade: the solver proves
// it winnable and no three moves or fewer win it; nothing when it is thrown away.
std::optional<ProvenDesign> ProveDesign(LevelRandom& random, Difficulty difficulty);

// A generated level, proven winnable by the solver, with its code, winning moves (also the
// level's known win) and grade.
struct GeneratedLevel {
  Level level;
  std::string code;
  std::vector<Move> moves;
  LevelGrade grade;
  // The best of each total found, each taken on its own: the largest that the design's board, the
  // board its winning list ends on and the grading search's best board give it.
  std::array<int32_t, kTotalCount> best = {};
  // Designs tried for the seed in all, those thrown away and those graded.
  int32_t attempts = 0;
};

// Makes one level for `seed` and `difficulty`, the same on every platform: designs candidates
// from the seed's draws, throws away those the solver does not prove winnable and those that
// some three moves or fewer win, grades the rest by the search and keeps the first whose grade is
// the difficulty asked for (after twelve graded candidates, the nearest one).
GeneratedLevel GenerateLevel(uint64_t seed, Difficulty difficulty);

// `GenerateLevel` a piece at a time, for a caller that must not wait for all of it (a frame).
class LevelGeneration {
 public:
  LevelGeneration(uint64_t seed, Difficulty difficulty);
  ~LevelGeneration();
  LevelGeneration(LevelGeneration&&) noexcept;
  LevelGeneration& operator=(LevelGeneration&&) noexcept;

  // Works on for about `evaluations` more boards (or one candidate design); true once done.
  bool Advance(int64_t evaluations);
  // True once the level is made.
  bool Done() const;
  // The level made; complete once `Done()`.
  const GeneratedLevel& Result() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tl::rules
