// What closing the desktop game's window costs, phase by phase, on the busiest level in a real
// window (under Xvfb without a display of its own): the save, then what the program no longer
// does one piece at a time since it ends with the save (the window and its renderer, the sound
// device, the game screen). Goal: the work after close is the save alone.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/game_start.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "platform/desktop/window_game.h"
#include "platform/openal_audio.h"
#include "session/level_table.h"

namespace tl {
namespace {

enum Phase { kSave, kWindow, kSound, kScreen };
const char* const kPhaseNames[] = {"save", "window and renderer", "sound device", "game screen"};

void BM_AfterClose(benchmark::State& state) {
  const auto phase = static_cast<Phase>(state.range(0));
  state.SetLabel(kPhaseNames[phase]);
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-quit-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  const int level = bench::BusiestLevel();
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>();
    StartGame(*scene, {.dataFolder = folder, .level = StoredLevel(level)});
    WindowOptions options;
    options.size = glm::ivec2(540, 960);
    auto window = GameWindow::Open(*scene, options, std::cerr);
    if (!window) {
      state.SkipWithError("no window could be opened (run under xvfb-run)");
      break;
    }
    scene->SetAudio(OpenAudioDevice(std::cerr, true));
    for (int frame = 0; frame < 120; ++frame) window->Step();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point closed = Clock::now();
    scene->preferences().Save();
    const Clock::time_point saved = Clock::now();
    window.reset();
    const Clock::time_point windowGone = Clock::now();
    scene->SetAudio(nullptr);
    const Clock::time_point soundGone = Clock::now();
    scene.reset();
    const Clock::time_point screenGone = Clock::now();
    const Clock::time_point from[] = {closed, saved, windowGone, soundGone};
    const Clock::time_point to[] = {saved, windowGone, soundGone, screenGone};
    const std::chrono::duration<double> spent = to[phase] - from[phase];
    state.SetIterationTime(spent.count());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AfterClose)
    ->DenseRange(kSave, kScreen)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
