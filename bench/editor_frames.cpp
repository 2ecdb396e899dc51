// The longest game frames while the level editor checks a drawing: the verdict's search works in
// slices inside the game's frames, and the goal is that no editor frame takes longer than 16 ms
// because of it. Stored levels are opened in the editor on the real game screen one after
// another, and every frame from the opening to the frame the verdict comes in is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/play_session.h"
#include "engine/scene.h"
#include "session/level_editor_screen.h"
#include "session/level_table.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFrameGoalMs = 16.0f;

// Milliseconds of every frame the editor spent checking stored level `level`.
std::vector<double> CheckingFrames(int level) {
  PlaySession session(level);
  Scene& scene = session.scene();
  std::vector<double> frames;
  LevelEditorScreen* editor = scene.FindSingle<LevelEditorScreen>();
  if (!editor) return frames;
  editor->NewFromCurrent();
  while (editor->session() && editor->session()->verdict().Checking()) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(kFrame);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return frames;
}

void BM_EditorFrames(benchmark::State& state) {
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    for (int level = 0; level < kLevelCount; level += 7) {
      const std::vector<double> some = CheckingFrames(level);
      frames.insert(frames.end(), some.begin(), some.end());
    }
  }
  if (frames.empty()) {
    state.SkipWithError("no drawing was checked");
    return;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_frame_ms"] = frames.back();
  state.counters["frames_over_16ms"] = static_cast<double>(
      std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > kFrameGoalMs; }));
}
BENCHMARK(BM_EditorFrames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tl
