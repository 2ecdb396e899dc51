// The longest game frames while a new level is made behind "Making a new level…": the maker works
// in slices inside the game's frames, and the goal is that no frame takes longer than 50 ms
// because of it. Endless levels of each difficulty are made one after another on the real game
// screen, and every frame from the start of the making to the frame that finishes it is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/play_session.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 12;

// Milliseconds of every frame spent making endless level `n` at `difficulty`.
std::vector<double> MakingFrames(rules::Difficulty difficulty, int n) {
  PlaySession session(0);
  Scene& scene = session.scene();
  RaiseFurthestLevel(scene.preferences(), 9);
  WriteEndless(scene.preferences(), difficulty, n);
  GameMenus* menus = scene.FindSingle<GameMenus>();
  std::vector<double> frames;
  if (!menus) return frames;
  menus->StartEndless(static_cast<int>(difficulty));
  while (menus->Making()) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(kFrame);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return frames;
}

void BM_MakingFrames(benchmark::State& state) {
  const auto difficulty = static_cast<rules::Difficulty>(state.range(0));
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    for (int n = 0; n < kLevels; ++n) {
      const std::vector<double> some = MakingFrames(difficulty, n);
      frames.insert(frames.end(), some.begin(), some.end());
    }
  }
  if (frames.empty()) {
    state.SkipWithError("no level was made");
    return;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["levels"] = kLevels;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_frame_ms"] = frames.back();
}
BENCHMARK(BM_MakingFrames)
    ->ArgName("difficulty")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace tl
