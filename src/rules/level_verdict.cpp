#include "rules/level_verdict.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "rules/level_code.h"
#include "rules/solver.h"

namespace tl::rules {
namespace {

// No island produces more than one a neighbour slot, so a total has at most this much for each
// island of its type.
constexpr int32_t kMostPerIsland = 6;

// `count` with a comma between each group of three digits: "8,000".
std::string WithThousands(int64_t count) {
  std::string digits = std::to_string(count);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

// A requirement that the islands of the level could not reach even if each gave all it can.
std::optional<std::string> ShortfallFault(const BoardState& board) {
  for (size_t k = 0; k < kTotalCount; ++k) {
    const IslandType type = kTotalTypes[k];
    const std::optional<size_t> palette = PaletteOf(type);
    int32_t islands = palette ? board.stock[*palette] : 0;
    for (const SolverCell& cell : board.cells) islands += cell.type == type ? 1 : 0;
    if (board.requirements[k] > islands * kMostPerIsland)
      return "the " + std::string(IslandTypeName(type)) +
             " goal needs more than the stock can give";
  }
  return std::nullopt;
}

}  // namespace

struct VerdictRun::State {
  explicit State(const BoardState& board) : level(board) {
    std::optional<std::string> fault;
    if (const std::optional<Unplayable> unplayable = UnplayableFault(board))
      fault = unplayable->fault;
    else
      fault = ShortfallFault(board);
    if (fault) {
      verdict.kind = LevelVerdict::Kind::CannotBeWon;
      verdict.reason = std::move(*fault);
      return;
    }
    search.emplace(board, SolverLimits{kVerdictBoards});
  }

  // Takes the verdict from the search that has just ended.
  void Conclude() {
    const SolverResult& found = search->Result();
    verdict.boardsSearched = found.evaluations;
    if (!found.solved) {
      verdict.kind = LevelVerdict::Kind::NotProven;
      // A search that ran out of boards to try before its budget says how many it tried.
      verdict.reason =
          "no win in " + WithThousands(std::min(found.evaluations, kVerdictBoards)) + " boards";
      return;
    }
    const LevelGrade grade = GradeLevel(level, found, found.moves, found.totals);
    verdict.kind = LevelVerdict::Kind::Winnable;
    verdict.moves = found.moves;
    verdict.movesNeeded = static_cast<int>(found.moves.size());
    verdict.difficulty = grade.difficulty;
    verdict.score = grade.score;
  }

  bool Done() const { return verdict.kind != LevelVerdict::Kind::Checking; }

  BoardState level;
  std::optional<SolverRun> search;
  LevelVerdict verdict;
};

VerdictRun::VerdictRun(const BoardState& board) : state_(std::make_unique<State>(board)) {}
VerdictRun::~VerdictRun() = default;
VerdictRun::VerdictRun(VerdictRun&&) noexcept = default;
VerdictRun& VerdictRun::operator=(VerdictRun&&) noexcept = default;

bool VerdictRun::Advance(int64_t evaluations) {
  State& state = *state_;
  if (state.Done()) return true;
  // The search never takes more than its budget, so a larger share is no more work.
  if (state.search->Advance(std::min(evaluations, kVerdictBoards))) state.Conclude();
  return state.Done();
}

bool VerdictRun::Done() const {
  return state_->Done();
}

const LevelVerdict& VerdictRun::Result() const {
  return state_->verdict;
}

LevelVerdict CheckLevel(const BoardState& board) {
  VerdictRun run(board);
  while (!run.Advance(kVerdictBoards)) {
  }
  return run.Result();
}

std::string VerdictBadge(const LevelVerdict& verdict) {
  switch (verdict.kind) {
    case LevelVerdict::Kind::Checking:
      return "Checking…";
    case LevelVerdict::Kind::Winnable: {
      std::string grade(DifficultyName(verdict.difficulty));
      if (!grade.empty()) grade[0] = static_cast<char>(grade[0] - 'a' + 'A');
      return "Winnable in " + std::to_string(verdict.movesNeeded) +
             (verdict.movesNeeded == 1 ? " move · " : " moves · ") + grade;
    }
    case LevelVerdict::Kind::CannotBeWon:
      return "Cannot be won: " + verdict.reason;
    case LevelVerdict::Kind::NotProven:
      return "Not proven yet: " + verdict.reason;
  }
  return {};
}

}  // namespace tl::rules
