// Time to find the next move from part-way boards of every level: after the first half of the
// solver's winning list from the level start, and after that half and two wrong moves.
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "app/solve_command.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "tests/app/mid_level.h"

namespace tl {
namespace {

// Registers one benchmark per level and board; a level the solver does not win from its start
// has no known list to take half of and is left out.
void RegisterHints() {
  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = GameBoardTiles();
  for (int n = 0; n < kLevelCount; ++n) {
    const rules::SolverLevel start = SolverLevelOf(table[static_cast<size_t>(n)], tiles);
    const rules::SolverResult known = rules::Solve(start);
    if (!known.solved) continue;
    const std::span<const rules::Move> half(known.moves.data(), known.moves.size() / 2);
    const rules::SolverLevel halfway = *rules::ApplyMoves(start, half);
    const std::vector<rules::Move> wrong = test::WrongMoves(halfway, half);
    const rules::SolverLevel astray = *rules::ApplyMoves(halfway, wrong);
    for (const auto& [name, level] : {std::pair{"half", halfway}, std::pair{"wrong", astray}}) {
      benchmark::RegisterBenchmark(("BM_Hint/level:" + std::to_string(n) + "/" + name).c_str(),
                                   [level](benchmark::State& state) {
                                     rules::SolverResult result;
                                     for (auto _ : state) result = rules::Solve(level);
                                     state.counters["found"] = result.solved ? 1 : 0;
                                     state.counters["evaluations"] =
                                         static_cast<double>(result.evaluations);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tl::RegisterHints();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
