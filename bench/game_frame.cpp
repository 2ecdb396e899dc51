// The real game screen on its busiest level: the cost of one frame (the scene's frame and its
// offscreen render) at a landscape and a portrait size, the start from nothing to the first drawn
// frame, and the reload of a level. Software rendering follows LP_NUM_THREADS: run with
// LP_NUM_THREADS=2 to see a two-core machine.
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/move_player.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "content/game_start.h"
#include "content/sound_content.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "platform/desktop/offscreen.h"
#include "presentation/fireworks_generator.h"
#include "render/renderer.h"
#include "session/main_activity.h"
#include "transport/cart.h"

namespace tl {
namespace {

using bench::kFrame;
using bench::MillisecondsSince;
using Clock = std::chrono::steady_clock;

// Processor time the whole process has used so far, every thread's, in milliseconds.
double ProcessCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// How far the level has gone when the frames are timed.
enum Phase {
  // Just started, the camera intro over.
  kStart,
  // The solution played up to its winning move: workshops produce and carts travel.
  kCarts,
  // Won (the busiest level its designed solution wins): the celebration carts and the fireworks.
  kCelebration,
};

const char* PhaseName(int phase) {
  switch (phase) {
    case kStart:
      return "start";
    case kCarts:
      return "carts";
    default:
      return "celebration";
  }
}

// Plays `level` up to `phase` and then a few seconds on, so carts and fireworks are under way.
void PlayUpTo(PlaySession& session, int level, int phase) {
  if (phase == kCarts) session.Play(bench::MovesBeforeTheWin(level));
  if (phase == kCelebration) {
    session.Play(bench::StockMoves(level));
    session.FinishLevelEnd();
    // The fireworks go on for as many frames as are timed, so every frame is a busy one.
    if (FireWorksGenerator* fireworks = session.scene().FindSingle<FireWorksGenerator>())
      fireworks->celebration = 1e6f;
  }
  RunFor(session.scene(), 4.0f, kFrame);
}

void BM_GameFrame(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int phase = static_cast<int>(state.range(2));
  const int level = phase == kCelebration ? bench::BusiestWonLevel() : bench::BusiestLevel();
  OffscreenRenderer offscreen;
  PlaySession session(level);
  Scene& scene = session.scene();
  scene.SetScreenSize(glm::vec2(size));
  PlayUpTo(session, level, phase);
  offscreen.Draw(scene, size);  // uploads meshes and bakes text once

  std::vector<double> frames;
  std::vector<double> sceneParts;
  std::vector<double> processParts;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double processStart = ProcessCpuMilliseconds();
    scene.Frame(kFrame);
    sceneParts.push_back(MillisecondsSince(start));
    offscreen.Draw(scene, size);
    frames.push_back(MillisecondsSince(start));
    processParts.push_back(ProcessCpuMilliseconds() - processStart);
  }
  const RenderStats& stats = offscreen.renderer().stats();
  state.counters["medianMs"] = bench::Percentile(frames, 0.5);
  state.counters["p95Ms"] = bench::Percentile(frames, 0.95);
  state.counters["sceneMs"] = bench::Percentile(sceneParts, 0.5);
  // The work of every thread (the software rasteriser's too), which a busy machine does not
  // stretch as it stretches the wall clock.
  state.counters["cpuMs"] = bench::Percentile(processParts, 0.5);
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
  state.counters["islands"] = static_cast<double>(scene.FindSingle<HexGrid>()->islands.size());
  state.counters["cartParts"] = static_cast<double>(scene.root().GetInChildren<Cart>().size());
  state.counters["effects"] =
      static_cast<double>(scene.root().GetInChildren<ParticleEffect>().size());
  state.counters["meshCalls"] = stats.meshDrawCalls;
  state.counters["quadCalls"] = stats.quadDrawCalls;
  state.counters["glyphs"] = stats.textGlyphs;
  state.SetLabel("level " + std::to_string(level) + ", " + PhaseName(phase) + ", " +
                 offscreen.context().description());
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"w", "h", "phase"})
    ->ArgsProduct({{1280}, {720}, {kStart, kCarts, kCelebration}})
    ->ArgsProduct({{1080}, {1920}, {kStart, kCarts, kCelebration}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the first frame on screen: the sound clips (made once per process, so made
// here again on purpose), the offscreen context and renderer, the game screen and the level start
// in its first frame, and the first render with every mesh uploaded and all text baked. The
// process start itself (loading the program and its libraries) is not in it.
void BM_StartToFirstFrame(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int level = bench::BusiestLevel();
  double clips = 0.0, context = 0.0, build = 0.0, first = 0.0, draw = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(SynthesiseSoundClips());
    clips += MillisecondsSince(start);

    start = Clock::now();
    OffscreenRenderer offscreen;
    context += MillisecondsSince(start);

    start = Clock::now();
    Scene scene;
    scene.SetScreenSize(glm::vec2(size));
    StartGame(scene, {.level = StoredLevel(level)});
    build += MillisecondsSince(start);

    start = Clock::now();
    scene.Frame(kFrame);
    first += MillisecondsSince(start);

    start = Clock::now();
    offscreen.Draw(scene, size);
    draw += MillisecondsSince(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["clipsMs"] = clips / n;
  state.counters["contextMs"] = context / n;
  state.counters["buildMs"] = build / n;
  state.counters["firstFrameMs"] = first / n;
  state.counters["firstDrawMs"] = draw / n;
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_StartToFirstFrame)
    ->Args({1080, 1920})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The level-complete control pressed: the reload at the end of that frame, the new screen's
// first frame (the level start) and its first render.
void BM_LevelReload(benchmark::State& state) {
  const glm::ivec2 size(1080, 1920);
  const int level = bench::BusiestLevel();
  OffscreenRenderer offscreen;
  PlaySession session(level);
  Scene& scene = session.scene();
  scene.SetScreenSize(glm::vec2(size));
  RunFor(scene, 1.0f, kFrame);
  offscreen.Draw(scene, size);
  double reload = 0.0, first = 0.0, draw = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    scene.FindSingle<MainActivity>()->ResetScene();
    scene.Frame(kFrame);
    reload += MillisecondsSince(start);

    start = Clock::now();
    scene.Frame(kFrame);
    first += MillisecondsSince(start);

    start = Clock::now();
    offscreen.Draw(scene, size);
    draw += MillisecondsSince(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["reloadFrameMs"] = reload / n;
  state.counters["firstFrameMs"] = first / n;
  state.counters["drawMs"] = draw / n;
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
  state.counters["cachedMeshes"] = static_cast<double>(offscreen.renderer().cachedMeshCount());
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_LevelReload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tl
