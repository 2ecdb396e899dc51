// Memory over a run of levels: the real game screen opens all 50 levels one after another, each
// played for a few seconds of drawn frames (its opening, its tutorial, with a hint asked for in
// the second run), and the resident memory after each is held against the first level's. Goal:
// the last level's within 15 MB of the first's, so a long session does not keep something per
// level it has visited. The heap figures tell the two kinds of growth apart: blocks still in use
// (something kept) and free blocks the allocator holds on to.
#include <malloc.h>

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "app/play_session.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "platform/desktop/offscreen.h"
#include "render/renderer.h"
#include "session/hint_guide.h"
#include "session/level_table.h"
#include "session/main_activity.h"

namespace tl {
namespace {

using bench::kFrame;

// The heap's blocks in use and the free ones it still holds, in megabytes.
void NoteHeap(benchmark::State& state, const std::string& when) {
  const struct mallinfo2 heap = mallinfo2();
  state.counters["heapInUseMB" + when] =
      static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0;
  state.counters["heapFreeMB" + when] = static_cast<double>(heap.fordblks) / 1048576.0;
}

// Runs `seconds` of frames, drawing every third one.
void PlayFor(bench::DrawnLevel& game, float seconds) {
  const int frames = static_cast<int>(seconds / kFrame);
  for (int frame = 0; frame < frames; ++frame) {
    game.scene().Frame(kFrame);
    if (frame % 3 == 0) game.Draw();
  }
}

void BM_MemoryOverEveryLevel(benchmark::State& state) {
  const bool hints = state.range(0) != 0;
  constexpr float kSecondsPerLevel = 5.0f;
  for (auto _ : state) {
    bench::DrawnLevel game(0, {1080, 1920});
    Scene& scene = game.scene();
    double first = 0.0;
    double most = 0.0;
    for (int level = 0; level < kLevelCount; ++level) {
      if (level > 0) {
        scene.FindSingle<MainActivity>()->StartLevel(level);
        scene.Frame(kFrame);
      }
      if (hints)
        if (HintGuide* guide = scene.FindSingle<HintGuide>()) guide->ShowHint();
      PlayFor(game, kSecondsPerLevel);
      const double resident = bench::ResidentMegabytes();
      if (level == 0) {
        first = resident;
        NoteHeap(state, "@1");
      }
      most = std::max(most, resident);
      if (level % 10 == 9) state.counters["MB@" + std::to_string(level + 1)] = resident;
    }
    state.counters["firstLevelMB"] = first;
    state.counters["growthMB"] = bench::ResidentMegabytes() - first;
    NoteHeap(state, "@" + std::to_string(kLevelCount));
    state.counters["mostAboveFirstMB"] = most - first;
    state.counters["meshes"] = static_cast<double>(game.offscreen.renderer().cachedMeshCount());
    state.counters["sprites"] = static_cast<double>(game.offscreen.renderer().cachedSpriteCount());
  }
  state.SetLabel(hints ? "a hint on every level" : "levels opened");
}
BENCHMARK(BM_MemoryOverEveryLevel)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tl
