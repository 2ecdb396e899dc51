// Time to solve every level from its start, with the levels read once beforehand.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/solve_command.h"
#include "rules/board_geometry.h"
#include "rules/solver.h"
#include "session/level_table.h"

namespace tl {
namespace {

std::vector<rules::SolverLevel> AllLevels() {
  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  std::vector<rules::SolverLevel> levels;
  for (const LevelData& level : table) levels.push_back(SolverLevelOf(level, tiles));
  return levels;
}

void BM_SolveAllLevels(benchmark::State& state) {
  const std::vector<rules::SolverLevel> levels = AllLevels();
  int64_t solved = 0;
  int64_t evaluations = 0;
  for (auto _ : state) {
    solved = 0;
    evaluations = 0;
    for (const rules::SolverLevel& level : levels) {
      const rules::SolverResult result = rules::Solve(level);
      solved += result.solved ? 1 : 0;
      evaluations += result.evaluations;
      benchmark::DoNotOptimize(result.moves.data());
    }
  }
  state.counters["solved"] = static_cast<double>(solved);
  state.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

// A level its designed layout wins, one that needs free islands moved as well, one that needs a
// long river laid at once, one whose villages must first move along the roads and one only the
// search from the bare level start wins.
void BM_SolveLevel(benchmark::State& state) {
  const std::vector<rules::SolverLevel> levels = AllLevels();
  const rules::SolverLevel& level = levels[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(rules::Solve(level).moves.data());
}
BENCHMARK(BM_SolveLevel)->Arg(1)->Arg(9)->Arg(14)->Arg(42)->Arg(43)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
