// One evaluation pass with its looks (CheckAllNeighbours) on the board of each level as it stands
// right after the level start.
#include <benchmark/benchmark.h>

#include "board/hex_grid.h"
#include "content/game_screen.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

void BM_EvaluationPassAtLevelStart(benchmark::State& state) {
  Scene scene;
  scene.preferences().SetInt(kLevelNbKey, static_cast<int>(state.range(0)));
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  scene.Frame(1.0f / 60.0f);
  Island* first = scene.FindSingle<HexGrid>()->islands.front().get();
  for (auto _ : state) first->CheckAllNeighbours();
  state.counters["islands"] = static_cast<double>(scene.FindSingle<HexGrid>()->islands.size());
}
BENCHMARK(BM_EvaluationPassAtLevelStart)
    ->DenseRange(0, kLevelCount - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_LevelStart(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    scene.preferences().SetInt(kLevelNbKey, static_cast<int>(state.range(0)));
    scene.SetBuilder(BuildGameScreen);
    scene.Build();
    scene.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(scene.ObjectCount());
  }
}
BENCHMARK(BM_LevelStart)->Arg(0)->Arg(42)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
