// Time to make and prove one generated level: the median and 95th percentile over many seeds,
// for each difficulty and for all of them together (the goals: a median of at most 300 ms and a
// 95th percentile of at most 1 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "rules/level_generator.h"

namespace tl {
namespace {

constexpr uint64_t kSeeds = 60;

// Milliseconds to generate each seed's level at `difficulty`; `graded` counts the levels whose
// grade is the difficulty asked for.
std::vector<double> Timings(rules::Difficulty difficulty, uint64_t firstSeed, int& graded) {
  std::vector<double> times;
  for (uint64_t seed = firstSeed; seed < firstSeed + kSeeds; ++seed) {
    const auto start = std::chrono::steady_clock::now();
    const rules::GeneratedLevel level = rules::GenerateLevel(seed, difficulty);
    benchmark::DoNotOptimize(level.code.data());
    graded += level.grade.difficulty == difficulty ? 1 : 0;
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return times;
}

void Report(benchmark::State& state, std::vector<double> times, int graded) {
  std::sort(times.begin(), times.end());
  state.counters["graded_as_asked"] = static_cast<double>(graded);
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["max_ms"] = times.back();
  state.counters["levels"] = static_cast<double>(times.size());
}

void BM_GenerateLevel(benchmark::State& state) {
  const auto difficulty = static_cast<rules::Difficulty>(state.range(0));
  std::vector<double> times;
  int graded = 0;
  for (auto _ : state) {
    graded = 0;
    times = Timings(difficulty, 1, graded);
  }
  Report(state, times, graded);
}
BENCHMARK(BM_GenerateLevel)
    ->ArgName("difficulty")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_GenerateLevelEveryDifficulty(benchmark::State& state) {
  std::vector<double> times;
  int graded = 0;
  for (auto _ : state) {
    times.clear();
    graded = 0;
    for (int d = 0; d < 4; ++d) {
      const std::vector<double> some = Timings(static_cast<rules::Difficulty>(d), 1000, graded);
      times.insert(times.end(), some.begin(), some.end());
    }
  }
  Report(state, times, graded);
}
BENCHMARK(BM_GenerateLevelEveryDifficulty)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tl
