// Undo and redo on the busiest level half played, as Ctrl+Z and Ctrl+Y do them: the move taken
// back and made again, with the two frames that follow each (time enough for a screen built anew
// to have started its level), beside the same frames alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene.h"
#include "game_fixture.h"
#include "session/game_menus.h"

namespace tl {
namespace {

void BM_UndoThenRedo(benchmark::State& state) {
  const std::unique_ptr<PlaySession> session = bench::HalfPlayedBusiest();
  Scene& scene = session->scene();
  for (auto _ : state) {
    for (bool redo : {false, true}) {
      UndoShortcut(scene, redo);
      scene.Frame(bench::kFrame);
      scene.Frame(bench::kFrame);
    }
  }
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_UndoThenRedo)->Unit(benchmark::kMillisecond);

// The same four frames without undo or redo, for the share the frames alone take.
void BM_FramesAlone(benchmark::State& state) {
  const std::unique_ptr<PlaySession> session = bench::HalfPlayedBusiest();
  Scene& scene = session->scene();
  for (auto _ : state)
    for (int frame = 0; frame < 4; ++frame) scene.Frame(bench::kFrame);
}
BENCHMARK(BM_FramesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
