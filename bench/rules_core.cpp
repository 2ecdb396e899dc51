// The rules core (one-off, and kept from pass to pass) against the literal recursive searches, on a
// full board of road islands (where the literal searches explode and are cut off) and on the first
// level's board.
#include <benchmark/benchmark.h>

#include <array>
#include <limits>
#include <string_view>

#include "rules/evaluate.h"
#include "tests/rules/board_fixture.h"
#include "tests/rules/literal_rules.h"

namespace tl::rules {
namespace {

// Recursive calls the literal pass may make on the full board before it gives up.
constexpr int64_t kLiteralCallBudget = 200'000;

// All 73 cells carry roads: the city in the centre, workshops at the corners and edges, paths
// everywhere else.
BoardSnapshot FullRoadBoard() {
  std::array<std::string_view, 73> codes;
  codes.fill("P");
  codes[36] = "C";
  codes[0] = "R";
  codes[9] = "G";
  codes[63] = "S";
  codes[72] = "N";
  codes[20] = "R";
  codes[52] = "N";
  return test::BoardFromCodes(codes);
}

void Core(benchmark::State& state, const BoardSnapshot& board) {
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(board));
}

// Pass after pass on one kept core, as the solver and the evaluation pass run it.
void KeptCore(benchmark::State& state, const BoardSnapshot& board) {
  RulesCore core;
  for (auto _ : state) benchmark::DoNotOptimize(core.Evaluate(board).totals);
}

void Literal(benchmark::State& state, const BoardSnapshot& board, int64_t budget) {
  literal::Outcome last;
  for (auto _ : state) {
    last = literal::Evaluate(board, budget);
    benchmark::DoNotOptimize(last);
  }
  state.counters["calls"] = static_cast<double>(last.calls);
  state.SetLabel(last.capped ? "capped: gave up after the call budget" : "complete");
}

void BM_CoreFullRoadBoard(benchmark::State& state) {
  Core(state, FullRoadBoard());
}
void BM_KeptCoreFullRoadBoard(benchmark::State& state) {
  KeptCore(state, FullRoadBoard());
}
void BM_LiteralFullRoadBoard(benchmark::State& state) {
  Literal(state, FullRoadBoard(), kLiteralCallBudget);
}
void BM_CoreLevelOne(benchmark::State& state) {
  Core(state, test::LevelOneWithItsPath());
}
void BM_KeptCoreLevelOne(benchmark::State& state) {
  KeptCore(state, test::LevelOneWithItsPath());
}
void BM_LiteralLevelOne(benchmark::State& state) {
  Literal(state, test::LevelOneWithItsPath(), std::numeric_limits<int64_t>::max());
}

BENCHMARK(BM_CoreFullRoadBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeptCoreFullRoadBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralFullRoadBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreLevelOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeptCoreLevelOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralLevelOne)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl::rules
