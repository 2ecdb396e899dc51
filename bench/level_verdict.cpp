// Time of the level verdict on a stored level's board after one random cell change, over the 50
// stored levels (its median and 95th percentile), and of one frame's share of its search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/level_verdict.h"
#include "session/level_table.h"

namespace tl {
namespace {

// The codes a cell may be changed to: sea, a stock mark of each palette, and placed islands.
constexpr std::array<std::string_view, 12> kChanges = {"0", "PS", "FS", "WS", "VS", "P",
                                                       "W", "F",  "V",  "M",  "R",  "K"};

// Each stored level with one cell changed, the same cells and codes on every run.
std::vector<rules::SolverLevel> ChangedLevels() {
  uint64_t draw = 0x9E3779B97F4A7C15ull;
  const auto next = [&draw](uint64_t below) {
    draw ^= draw << 13;
    draw ^= draw >> 7;
    draw ^= draw << 17;
    return draw % below;
  };
  std::vector<rules::SolverLevel> levels;
  for (int n = 0; n < kLevelCount; ++n) {
    rules::Level level = StoredLevel(n);
    level.cells[next(level.cells.size())] = std::string(kChanges[next(kChanges.size())]);
    levels.push_back(rules::SolverLevelOf(level));
  }
  return levels;
}

double Percentile(std::vector<double> sorted, double share) {
  std::sort(sorted.begin(), sorted.end());
  const size_t at = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[at];
}

void BM_VerdictAfterOneChange(benchmark::State& state) {
  const std::vector<rules::SolverLevel> levels = ChangedLevels();
  std::vector<double> milliseconds;
  int64_t winnable = 0;
  for (auto _ : state) {
    milliseconds.clear();
    winnable = 0;
    for (const rules::SolverLevel& level : levels) {
      const auto start = std::chrono::steady_clock::now();
      const rules::LevelVerdict verdict = rules::CheckLevel(level);
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      winnable += verdict.kind == rules::LevelVerdict::Kind::Winnable ? 1 : 0;
      benchmark::DoNotOptimize(verdict.moves.data());
    }
  }
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p95_ms"] = Percentile(milliseconds, 0.95);
  state.counters["max_ms"] = Percentile(milliseconds, 1.0);
  state.counters["winnable"] = static_cast<double>(winnable);
}
BENCHMARK(BM_VerdictAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(3);

// One share of the search on a level it does not win within its budget, so every share is
// full work; the time of a share is what a frame of the level editor spends on it.
void BM_VerdictShare(benchmark::State& state) {
  const rules::SolverLevel board = rules::SolverLevelOf(StoredLevel(15));
  std::optional<rules::VerdictRun> run;
  int64_t boards = 0;
  int64_t shares = 0;
  for (auto _ : state) {
    if (!run || run->Done()) {
      state.PauseTiming();
      run.emplace(board);
      state.ResumeTiming();
    }
    run->Advance(state.range(0));
    ++shares;
    if (run->Done()) boards += run->Result().boardsSearched;
  }
  state.counters["evaluations"] = static_cast<double>(state.range(0));
  state.counters["shares_per_verdict"] =
      boards ? static_cast<double>(shares) * rules::kVerdictBoards / static_cast<double>(boards)
             : 0;
}
BENCHMARK(BM_VerdictShare)
    ->Arg(rules::kVerdictShare / 4)
    ->Arg(rules::kVerdictShare)
    ->Arg(4 * rules::kVerdictShare)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
