#include "rules/level_generator.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/level_code.h"
#include "rules/level_design.h"
#include "rules/level_random.h"
#include "rules/short_win.h"
#include "rules/solver_layout.h"

namespace tl::rules {
namespace {

// The lowest score of normal, hard and expert levels, calibrated on the designed levels.
constexpr std::array<int32_t, 3> kBandStarts = {27, 34, 43};

// Graded candidates tried before the nearest grade is taken instead of the one asked for.
constexpr int32_t kMaxAttempts = 12;
// Designs tried in all before the seed is given up; far more than any seed takes.
constexpr int32_t kMaxDesigns = 20000;
// Boards the proof of a design may take; the design itself wins at the first.
constexpr int64_t kProofBoards = 2000;
// A level that fewer moves than this win is no puzzle, whatever the difficulty.
constexpr int32_t kFewestMoves = 4;

// A different draw sequence for every seed and difficulty.
uint64_t SequenceSeed(uint64_t seed, Difficulty difficulty) {
  return seed * 0xD1B54A32D192ED03ull + static_cast<uint64_t>(difficulty) * 0x8CB92BA72F3D8DD7ull;
}

std::array<int32_t, kTotalCount> Larger(std::array<int32_t, kTotalCount> a,
                                        const std::array<int32_t, kTotalCount>& b) {
  for (size_t k = 0; k < kTotalCount; ++k) a[k] = std::max(a[k], b[k]);
  return a;
}

std::array<int32_t, kTotalCount> DesignTotals(const SolverLevel& start) {
  return TotalsOf(solving::WithLayout(start, solving::DesignedLayout(start)));
}

// How far `score` lies from the band of `difficulty`; 0 inside it.
int32_t BandDistance(int32_t score, Difficulty difficulty) {
  const size_t band = static_cast<size_t>(difficulty);
  const int32_t low = band == 0 ? std::numeric_limits<int32_t>::min() : kBandStarts[band - 1];
  const int32_t high =
      band == kBandStarts.size() ? std::numeric_limits<int32_t>::max() : kBandStarts[band] - 1;
  if (score < low) return low - score;
  if (score > high) return score - high;
  return 0;
}

}  // namespace

Difficulty DifficultyOfScore(int32_t score) {
  size_t band = 0;
  while (band < kBandStarts.size() && score >= kBandStarts[band]) ++band;
  return static_cast<Difficulty>(band);
}

int32_t GradeScore(int64_t boardsSearched, bool searchWon, int32_t movesNeeded, int32_t closeness) {
  const int32_t effort = static_cast<int32_t>(std::bit_width(
                             static_cast<uint64_t>(std::max<int64_t>(boardsSearched, 0)))) +
                         (searchWon ? 0 : 1);
  return movesNeeded + effort + closeness / 250;
}

LevelGrade GradeLevel(const SolverLevel& level, const SolverResult& search,
                      const std::vector<Move>& winning,
                      const std::array<int32_t, kTotalCount>& best) {
  LevelGrade grade;
  grade.boardsSearched = search.evaluations;
  grade.searchWon = search.solved;
  grade.movesNeeded = static_cast<int32_t>(winning.size());
  int64_t asked = 0;
  int64_t found = 0;
  for (size_t k = 0; k < kTotalCount; ++k) {
    if (level.requirements[k] == 0) continue;
    asked += level.requirements[k];
    found += std::max(best[k], level.requirements[k]);
  }
  grade.closeness = found ? static_cast<int32_t>(asked * 1000 / found) : 0;
  grade.score =
      GradeScore(grade.boardsSearched, grade.searchWon, grade.movesNeeded, grade.closeness);
  grade.difficulty = DifficultyOfScore(grade.score);
  return grade;
}

LevelGrade GradeAnyLevel(const Level& level) {
  const SolverLevel start = SolverLevelOf(level);
  const SolverResult full = Solve(start);
  SolverLevel bare = start;
  bare.designedStock.clear();
  const SolverResult search = Solve(bare, {kGradingBoards});
  std::vector<Move> winning = full.moves;
  if (search.solved && (!full.solved || search.moves.size() < winning.size()))
    winning = search.moves;
  const std::array<int32_t, kTotalCount> best =
      Larger(Larger(DesignTotals(start), full.totals), search.totals);
  return GradeLevel(start, search, winning, best);
}

std::optional<ProvenDesign> ProveDesign(LevelRandom& random, Difficulty difficulty) {
  std::optional<generating::Design> design = generating::DesignLevel(random, difficulty);
  if (!design || UnplayableReason(design->level)) return std::nullopt;
  ProvenDesign proven{design->level, design->Start(), {}};
  proven.proof = Solve(proven.start, {kProofBoards});
  if (!proven.proof.solved || ShortWin(proven.start, kFewestMoves - 1)) return std::nullopt;
  return proven;
}

struct LevelGeneration::State {
  State(uint64_t seed, Difficulty difficulty)
      : seed(seed), difficulty(difficulty), random(SequenceSeed(seed, difficulty)) {}

  // Designs the next candidate and proves it; false when it is thrown away.
  bool NextCandidate() {
    if (++attempts > kMaxDesigns)
      throw std::runtime_error("no level could be made from seed " + std::to_string(seed));
    std::optional<ProvenDesign> proven = ProveDesign(random, difficulty);
    if (!proven) return false;
    candidate = std::move(proven->level);
    start = std::move(proven->start);
    proof = std::move(proven->proof);
    SolverLevel bare = start;
    bare.designedStock.clear();
    search.emplace(std::move(bare), SolverLimits{kGradingBoards});
    return true;
  }

  // Grades the candidate whose search has ended; true when it is the level to keep.
  bool Judge() {
    const SolverResult& found = search->Result();
    std::vector<Move> winning = proof.moves;
    if (found.solved && found.moves.size() < winning.size()) winning = found.moves;
    GeneratedLevel made;
    made.best = Larger(Larger(DesignTotals(start), proof.totals), found.totals);
    made.grade = GradeLevel(start, found, winning, made.best);
    made.moves = std::move(winning);
    made.level = candidate;
    made.level.knownWin = made.moves;
    made.level.origin.kind = LevelOrigin::Kind::Generated;
    made.level.origin.seed = seed;
    made.level.origin.difficulty = difficulty;
    made.level.title = "Generated level (" + std::string(DifficultyName(difficulty)) + ")";
    made.code = LevelCode(made.level);
    search.reset();
    const int32_t distance = BandDistance(made.grade.score, difficulty);
    if (!nearest || distance < nearestDistance) {
      nearest = std::move(made);
      nearestDistance = distance;
    }
    if (distance != 0 && ++judged < kMaxAttempts) return false;
    nearest->attempts = attempts;
    return true;
  }

  uint64_t seed;
  Difficulty difficulty;
  LevelRandom random;
  int32_t attempts = 0;
  int32_t judged = 0;
  Level candidate;
  SolverLevel start;
  SolverResult proof;
  std::optional<SolverRun> search;
  std::optional<GeneratedLevel> nearest;
  int32_t nearestDistance = 0;
  bool done = false;
};

LevelGeneration::LevelGeneration(uint64_t seed, Difficulty difficulty)
    : state_(std::make_unique<State>(seed, difficulty)) {}
LevelGeneration::~LevelGeneration() = default;
LevelGeneration::LevelGeneration(LevelGeneration&&) noexcept = default;
LevelGeneration& LevelGeneration::operator=(LevelGeneration&&) noexcept = default;

bool LevelGeneration::Advance(int64_t evaluations) {
  State& state = *state_;
  int64_t left = evaluations;
  while (!state.done && left > 0) {
    if (!state.search) {
      // A design and its proof cost about a hundred boards' work.
      left -= 100;
      if (!state.NextCandidate()) continue;
    }
    const int64_t before = state.search->Evaluations();
    const bool ended = state.search->Advance(left);
    left -= std::max<int64_t>(1, state.search->Evaluations() - before);
    if (ended) state.done = state.Judge();
  }
  return state.done;
}

bool LevelGeneration::Done() const {
  return state_->done;
}

const GeneratedLevel& LevelGeneration::Result() const {
  return *state_->nearest;
}

GeneratedLevel GenerateLevel(uint64_t seed, Difficulty difficulty) {
  LevelGeneration generation(seed, difficulty);
  generation.Advance(std::numeric_limits<int64_t>::max());
  return generation.Result();
}

}  // namespace tl::rules
