#include "rules/solver.h"

#include <algorithm>
#include <limits>

#include "rules/solver_score.h"
#include "rules/solver_search.h"

namespace tl::rules {
namespace {

// The searches tried in turn, each with at most its own share of the work: first building what
// would feed the short totals and joining it up, then the plain shortfall with the relaxed parts
// breaking ties, then the same from the bare level start with a narrower beam, for levels whose
// designed layout leads away from every win; the last takes whatever work is left.
inline constexpr std::array<solving::Pass, 3> kPasses = {{
    {{{{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}}}, 60000},
    {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 16, 1}}}, 200000},
    {{{{1, 0, 0, 0}, {0, 0, 16, 1}, {0, 0, 0, 0}}}, std::numeric_limits<int64_t>::max(), false, 16},
}};

}  // namespace

SolverResult Solve(const SolverLevel& level, const SolverLimits& limits) {
  SolverResult best;
  int64_t evaluations = 0;
  const auto keep = [&](SolverResult result, bool first) {
    evaluations += result.evaluations;
    if (first || result.solved ||
        solving::Shortfall(result.totals, level.requirements) <
            solving::Shortfall(best.totals, level.requirements))
      best = std::move(result);
  };
  for (size_t p = 0; p < kPasses.size() && !best.solved; ++p) {
    const int64_t budget = std::min(kPasses[p].most, limits.evaluations - evaluations);
    keep(solving::RunSearch(level, kPasses[p], budget), p == 0);
  }
  best.evaluations = evaluations;
  return best;
}

}  // namespace tl::rules
