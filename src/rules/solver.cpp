#include "rules/solver.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "rules/solver_layout.h"
#include "rules/solver_score.h"
#include "rules/solver_search.h"

namespace tl::rules {
namespace {

// The first pass gives up after this many boards without a better one: it wins quickly or not
// at all, and the later passes need the work.
constexpr int64_t kStale = 5000;

// The searches tried in turn, each with at most its own share of the work: first building what
// would feed the short totals and joining it up; the same with the villages moved along the
// roads beforehand (a village chain gains nothing until its road is laid, so the search alone
// never starts one); the plain shortfall with the relaxed parts breaking ties; the same from the
// bare level start with a narrower beam, for levels whose designed layout leads away from every
// win; the last takes whatever work is left.
inline constexpr std::array<solving::Pass, 5> kPasses = {{
    {{{{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}}}, 60000, true, 48, false, kStale},
    {{{{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}}}, 80000, true, 48, true},
    {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 16, 1}}}, 25000},
    {{{{1, 0, 0, 0}, {0, 0, 16, 1}, {0, 0, 0, 0}}}, 150000, false, 8},
    {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 16, 1}}}, std::numeric_limits<int64_t>::max()},
}};

// A board in play first gets these passes (by their place above) from where it stands: the
// first, and the plain shortfall.
constexpr std::array<size_t, 2> kInPlayPasses = {0, 2};

// The level start of `level`, for searching from there, or nothing when it is not known or is
// the board itself.
std::optional<SolverLevel> OriginOf(const SolverLevel& level) {
  if (level.startCells.size() != level.cells.size()) return std::nullopt;
  SolverLevel origin = level;
  bool same = level.stock == level.startStock;
  for (size_t i = 0; i < origin.cells.size(); ++i) {
    same = same && origin.cells[i].type == level.startCells[i];
    origin.cells[i].type = level.startCells[i];
  }
  origin.stock = level.startStock;
  if (same) return std::nullopt;
  return origin;
}

}  // namespace

struct SolverRun::State {
  State(SolverLevel board, const SolverLimits& limits)
      : level(std::move(board)), origin(OriginOf(level)), limit(limits.evaluations) {}

  // The passes run on the board itself, then (for a board in play) those run from the start.
  size_t OwnPasses() const { return origin ? kInPlayPasses.size() : kPasses.size(); }
  size_t AllPasses() const { return OwnPasses() + (origin ? kPasses.size() : 0); }
  bool FromOrigin() const { return pass >= OwnPasses(); }

  void StartPass() {
    const size_t place = FromOrigin() ? pass - OwnPasses() : origin ? kInPlayPasses[pass] : pass;
    const solving::Pass& settings = kPasses[place];
    const int64_t budget = std::min(settings.most, limit - finished);
    search =
        std::make_unique<solving::PassSearch>(FromOrigin() ? *origin : level, settings, budget);
  }

  // Takes the outcome of the pass that just ended; true when it ends the whole search.
  bool EndPass() {
    finished += search->Evaluations();
    SolverResult outcome = search->Result();
    if (FromOrigin() && outcome.solved) {
      outcome.moves = solving::UntilWon(level, solving::PlanMoves(level, search->Goal()));
      outcome.totals = TotalsOf(*ApplyMoves(level, outcome.moves));
    }
    const auto shortfall = [&](const SolverResult& r) {
      return solving::Shortfall(r.totals, level.requirements);
    };
    // Only the board's own passes say how near the board itself came.
    if (outcome.solved || (!FromOrigin() && (pass == 0 || shortfall(outcome) < shortfall(best))))
      best = std::move(outcome);
    search.reset();
    ++pass;
    return best.solved || pass >= AllPasses();
  }

  SolverLevel level;
  std::optional<SolverLevel> origin;
  int64_t limit;
  size_t pass = 0;
  std::unique_ptr<solving::PassSearch> search;
  // Boards evaluated by the passes that have ended.
  int64_t finished = 0;
  SolverResult best;
  bool done = false;
};

SolverRun::SolverRun(SolverLevel level, const SolverLimits& limits)
    : state_(std::make_unique<State>(std::move(level), limits)) {}
SolverRun::~SolverRun() = default;
SolverRun::SolverRun(SolverRun&&) noexcept = default;
SolverRun& SolverRun::operator=(SolverRun&&) noexcept = default;

bool SolverRun::Advance(int64_t evaluations) {
  State& s = *state_;
  const int64_t target = Evaluations() + evaluations;
  while (!s.done) {
    if (!s.search) s.StartPass();
    if (!s.search->Advance(target)) return false;
    if (s.EndPass()) {
      s.done = true;
      s.best.evaluations = s.finished;
    }
  }
  return true;
}

bool SolverRun::Done() const {
  return state_->done;
}

int64_t SolverRun::Evaluations() const {
  return state_->finished + (state_->search ? state_->search->Evaluations() : 0);
}

const SolverResult& SolverRun::Result() const {
  return state_->best;
}

SolverResult Solve(const SolverLevel& level, const SolverLimits& limits) {
  SolverRun run(level, limits);
  run.Advance(std::numeric_limits<int64_t>::max());
  return run.Result();
}

}  // namespace tl::rules
