// Frames drawn and the drawing's cost per second of a 60 Hz display on the real game screen: an
// idle board, the pause menu open, and a drag, each drawn every frame as before the frame pacer
// and then as the pacer decides. Goal: at most 30 frames a second on an idle board, none without
// input under a menu, every frame during a drag.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/play_session.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "platform/desktop/offscreen.h"
#include "platform/frame_pacing.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
namespace {

using bench::kFrame;

enum Situation { kIdleBoard, kPauseMenu, kDrag };
const char* const kSituationNames[] = {"idle board", "pause menu open", "drag"};

void BM_FramesDrawn(benchmark::State& state) {
  const auto situation = static_cast<Situation>(state.range(0));
  const bool paced = state.range(1) != 0;
  constexpr int kMeasuredFrames = 300;
  for (auto _ : state) {
    // Level 4: no tutorial card over the board.
    bench::DrawnLevel level(3, {540, 960});
    Scene& scene = level.scene();
    for (int frame = 0; frame < 300; ++frame) scene.Frame(kFrame);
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
    ->ArgsProduct({{kIdleBoard, kPauseMenu, kDrag}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
