// The longest game frames while the level editor checks a drawing: the verdict's search works in
// slices inside the game's frames, and the goal is that no editor frame takes longer than 16 ms
// because of it. Stored levels are opened in the editor on the real game screen one after
// another, and every frame from the opening to the frame the verdict comes in is timed, by the
// clock and by the processor time the game's thread spent (which a busy machine does not inflate).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/play_session.h"
#include "engine/scene.h"
#include "session/level_editor_screen.h"
#include "session/level_table.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFrameGoalMs = 16.0f;

// The processor time this thread has spent, in milliseconds.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One frame's milliseconds by the clock and of the thread's processor time.
struct FrameTime {
  double wall = 0.0;
  double processor = 0.0;
};

// Every frame the editor spent checking stored level `level`.
std::vector<FrameTime> CheckingFrames(int level) {
  PlaySession session(level);
  Scene& scene = session.scene();
  std::vector<FrameTime> frames;
  LevelEditorScreen* editor = scene.FindSingle<LevelEditorScreen>();
  if (!editor) return frames;
  editor->NewFromCurrent();
  while (editor->session() && editor->session()->verdict().Checking()) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ThreadMilliseconds();
    scene.Frame(kFrame);
    frames.push_back(
        {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count(),
         ThreadMilliseconds() - processorStart});
  }
  return frames;
}

// Adds the median, the 99th percentile, the longest and the count over the goal of `times`.
void Report(benchmark::State& state, const std::string& name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters["median_" + name] = times[times.size() / 2];
  state.counters["p99_" + name] = times[times.size() * 99 / 100];
  state.counters["max_" + name] = times.back();
  state.counters["over_16ms_" + name] = static_cast<double>(
      std::count_if(times.begin(), times.end(), [](double ms) { return ms > kFrameGoalMs; }));
}

void BM_EditorFrames(benchmark::State& state) {
  std::vector<FrameTime> frames;
  for (auto _ : state) {
    frames.clear();
    for (int level = 0; level < kLevelCount; level += 7) {
      const std::vector<FrameTime> some = CheckingFrames(level);
      frames.insert(frames.end(), some.begin(), some.end());
    }
  }
  if (frames.empty()) {
    state.SkipWithError("no drawing was checked");
    return;
  }
  std::vector<double> wall;
  std::vector<double> processor;
  for (const FrameTime& frame : frames) {
    wall.push_back(frame.wall);
    processor.push_back(frame.processor);
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  Report(state, "frame_ms", wall);
  Report(state, "frame_cpu_ms", processor);
}
BENCHMARK(BM_EditorFrames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tl
