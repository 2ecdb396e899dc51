#include <benchmark/benchmark.h>

#include "content/effect_clips.h"
#include "content/music_content.h"
#include "content/sound_content.h"

namespace {

// The one-off cost of making the game's procedural clips at the first game screen.
void BM_SynthesiseSoundClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tl::SynthesiseSoundClips());
}
BENCHMARK(BM_SynthesiseSoundClips)->Unit(benchmark::kMillisecond);

// Its largest parts: the music, the sea's noise, and the fanfare as the costliest effect.
void BM_Music(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tl::MakeMusic());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

void BM_Water(benchmark::State& state) {
  tl::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(tl::MakeWater(random));
}
BENCHMARK(BM_Water)->Unit(benchmark::kMillisecond);

void BM_LevelWin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tl::MakeLevelWin());
}
BENCHMARK(BM_LevelWin)->Unit(benchmark::kMillisecond);

}  // namespace
