// Frames drawn and the drawing's cost per second of a 60 Hz display on the real game screen: an
// idle board, the pause menu open, a drag, and the level-complete panel while its fireworks go
// up and once they are over, each drawn every frame as before the frame pacer and then as the
// pacer decides; and the idle board in a loop without vsync that steps as soon as the pacer's rest
// is over. Goal: at most 30 frames a second on an idle board, with or without vsync, none without
// input under a menu or the level-complete panel once its fireworks end, every frame during a drag.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/play_session.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "platform/desktop/offscreen.h"
#include "platform/frame_pacing.h"
#include "rules/island_types.h"
#include "rules/move.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
namespace {

using bench::kFrame;

enum Situation { kIdleBoard, kPauseMenu, kDrag, kWonFireworks, kWonAtRest };
const char* const kSituationNames[] = {"idle board", "pause menu open", "drag",
                                       "level-complete panel, fireworks",
                                       "level-complete panel, 20 s later"};

// Level 1 won by its one move, run until the level-complete panel shows.
void WinLevelOne(bench::DrawnLevel& level) {
  level.session.Play({rules::Move{std::nullopt, rules::PaletteOf(rules::IslandType::Path), 37}});
}

void BM_FramesDrawn(benchmark::State& state) {
  const auto situation = static_cast<Situation>(state.range(0));
  const bool paced = state.range(1) != 0;
  constexpr int kMeasuredFrames = 300;
  for (auto _ : state) {
    const bool won = situation == kWonFireworks || situation == kWonAtRest;
    // Level 4: no tutorial card over the board.
    bench::DrawnLevel level(won ? 0 : 3, {540, 960});
    Scene& scene = level.scene();
    if (won) WinLevelOne(level);
    const int before = situation == kWonAtRest ? 20 * 60 : won ? 0 : 300;
    for (int frame = 0; frame < before; ++frame) scene.Frame(kFrame);
    if (situation == kPauseMenu) scene.FindSingle<GameMenus>()->OpenPause();
    const Camera* camera = scene.mainCamera();
    const glm::vec3 palette =
        scene.FindSingle<MainActivity>()->palettes[1]->hexTile->object().WorldPosition();
    const glm::vec2 from = camera->WorldToScreenPoint(palette, scene.screenSize());
    const glm::vec2 to = camera->WorldToScreenPoint(glm::vec3(0.0f), scene.screenSize());
    if (situation == kDrag) scene.PointerDown(from);

    FramePacer pacer;
    SceneActivity reading;
    int drawn = 0;
    double drawingMs = 0.0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      if (situation == kDrag) {
        // Back and forth between the palette and the board's middle, once a second.
        const float t = static_cast<float>(frame % 60) / 30.0f;
        scene.PointerMove(glm::mix(from, to, t <= 1.0f ? t : 2.0f - t));
      }
      scene.Frame(kFrame);
      reading = ReadActivity(scene, reading);
      const bool draw = pacer.ShouldDraw(frame * kFrame, reading);
      if (paced && !draw) continue;
      const auto start = std::chrono::steady_clock::now();
      level.Draw();
      drawingMs += bench::MillisecondsSince(start);
      ++drawn;
    }
    const double seconds = kMeasuredFrames * kFrame;
    state.counters["drawnPerSecond"] = drawn / seconds;
    state.counters["drawingMsPerSecond"] = drawingMs / seconds;
  }
  state.SetLabel(std::string(kSituationNames[situation]) + (paced ? ", paced" : ", every frame"));
}
BENCHMARK(BM_FramesDrawn)
    ->ArgsProduct({{kIdleBoard, kPauseMenu, kDrag, kWonFireworks, kWonAtRest}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The idle board in a window without vsync: the loop sleeps for the pacer's rest, steps the game
// by the time that passed and draws what the pacer asks for, for three seconds of the wall clock.
void BM_CalmFramesWithoutVsync(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    bench::DrawnLevel level(3, {540, 960});
    Scene& scene = level.scene();
    for (int frame = 0; frame < 300; ++frame) scene.Frame(kFrame);
    FramePacer pacer;
    SceneActivity reading;
    const auto start = Clock::now();
    const auto seconds = [&] {
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double last = 0.0;
    double lastDrawn = -1.0;
    double shortestGap = 1.0;
    int drawn = 0;
    while (seconds() < 3.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(pacer.Rest(seconds())));
      const double now = seconds();
      scene.Frame(static_cast<float>(std::min(now - last, 0.1)));
      last = now;
      reading = ReadActivity(scene, reading);
      if (!pacer.ShouldDraw(now, reading)) continue;
      level.Draw();
      // The first frame is drawn because it is the first; the calm ones follow it.
      if (lastDrawn >= 0.0) {
        shortestGap = std::min(shortestGap, now - lastDrawn);
        ++drawn;
      }
      lastDrawn = now;
    }
    state.counters["drawnPerSecond"] = drawn / seconds();
    state.counters["shortestGapMs"] = shortestGap * 1000.0;
  }
  state.SetLabel("idle board, no vsync");
}
BENCHMARK(BM_CalmFramesWithoutVsync)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
