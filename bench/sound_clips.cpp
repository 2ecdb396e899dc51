#include <benchmark/benchmark.h>

#include "content/sound_content.h"

namespace {

// The one-off cost of making the game's procedural clips at the first game screen.
void BM_SynthesiseSoundClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tl::SynthesiseSoundClips());
}
BENCHMARK(BM_SynthesiseSoundClips)->Unit(benchmark::kMillisecond);

}  // namespace
