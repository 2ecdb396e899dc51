// The page's screen-reader mirror on the busiest level half played: the look it takes every
// frame when nothing changed, and the full description it writes after a change.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene.h"
#include "game_fixture.h"
#include "session/screen_mirror.h"

namespace tl {
namespace {

// A frame's look when nothing changed: the stamp compared, no description written.
void BM_MirrorLookUnchanged(benchmark::State& state) {
  const std::unique_ptr<PlaySession> session = bench::HalfPlayedBusiest();
  Scene& scene = session->scene();
  ScreenMirror mirror;
  mirror.Follow(scene, 0.0);
  for (auto _ : state) benchmark::DoNotOptimize(mirror.Follow(scene, 0.0));
}
BENCHMARK(BM_MirrorLookUnchanged)->Unit(benchmark::kMicrosecond);

// The look after a change: the whole screen described again (cells, palettes, controls, texts)
// and compared with what was published.
void BM_MirrorDescribe(benchmark::State& state) {
  const std::unique_ptr<PlaySession> session = bench::HalfPlayedBusiest();
  Scene& scene = session->scene();
  ScreenMirror mirror;
  mirror.Follow(scene, 0.0);
  for (auto _ : state) {
    mirror.Touched();
    benchmark::DoNotOptimize(mirror.Follow(scene, 0.0));
  }
  state.counters["bytes"] = static_cast<double>(mirror.Description().size());
}
BENCHMARK(BM_MirrorDescribe)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
