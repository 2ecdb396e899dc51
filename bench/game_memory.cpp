// Memory of the real game screen: the peak after a level start and ten drawn frames, and whether
// memory stays flat over an hour of play with carts, effects and popups coming and going.
// Each runs once; the peak comes first, so the process's high-water mark is its own (run this
// program alone, or with --benchmark_filter=Peak, for a clean figure).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/move_player.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "islands/island.h"
#include "platform/desktop/offscreen.h"
#include "render/renderer.h"
#include "session/main_activity.h"
#include "transport/cart.h"

namespace tl {
namespace {

using bench::kFrame;

void BM_PeakMemoryAtLevelStart(benchmark::State& state) {
  const glm::ivec2 size(1080, 1920);
  const int level = bench::BusiestLevel();
  for (auto _ : state) {
    // Where the memory goes: the program, the graphics context with its frame buffers, the game
    // screen with its level, and the drawn frames.
    state.counters["programMB"] = bench::ResidentMegabytes();
    OffscreenRenderer offscreen;
    Scene empty;
    offscreen.Draw(empty, size);
    state.counters["contextMB"] = bench::ResidentMegabytes();
    PlaySession session(level);
    session.scene().SetScreenSize(glm::vec2(size));
    state.counters["levelMB"] = bench::ResidentMegabytes();
    for (int frame = 0; frame < 10; ++frame) {
      session.scene().Frame(kFrame);
      offscreen.Draw(session.scene(), size);
    }
    state.counters["peakMB"] = bench::PeakResidentMegabytes();
    state.counters["residentMB"] = bench::ResidentMegabytes();
  }
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_PeakMemoryAtLevelStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cart parts on the road now.
size_t CartParts(const Scene& scene) {
  return scene.root().GetInChildren<Cart>().size();
}

// Entries in the islands' lists of sent carts, live or not: what a list that keeps arrived carts
// piles up.
size_t CartHandles(const Scene& scene) {
  size_t handles = 0;
  if (const HexGrid* grid = scene.FindSingle<HexGrid>())
    for (const Ref<Island>& island : grid->islands)
      if (island) handles += island->cartObjects.size();
  return handles;
}

// A level that keeps sending carts without being won, with the moves that make it so: the
// busiest level first, then the others, each played up to its winning move.
std::optional<std::pair<int, std::vector<rules::Move>>> ProducingLevel() {
  std::vector<int> levels(kLevelCount);
  for (int l = 0; l < kLevelCount; ++l) levels[static_cast<size_t>(l)] = l;
  std::swap(levels[0], levels[static_cast<size_t>(bench::BusiestLevel())]);
  for (int level : levels) {
    std::vector<rules::Move> moves = bench::MovesBeforeTheWin(level);
    PlaySession session(level);
    session.Play(moves);
    if (session.LevelEnded()) continue;
    RunFor(session.scene(), 6.0f, kFrame);
    if (CartParts(session.scene()) > 0) return std::make_pair(level, std::move(moves));
  }
  return std::nullopt;
}

// An hour of game time at the fixed step, as fast as it goes: carts on the road all along,
// and every 20 seconds an island picked up and put back on its cell (the preview, the splash,
// the popups and the sounds of a move). Every sixth frame is drawn, so the renderer's caches
// are part of the figure. Objects, cart handles and memory are taken every ten minutes.
void BM_AnHourOfPlay(benchmark::State& state) {
  const auto producing = ProducingLevel();
  if (!producing) {
    state.SkipWithError("no level keeps carts going without being won");
    return;
  }
  const glm::ivec2 size(1280, 720);
  constexpr int kMinutes = 60;
  constexpr int kNoteEvery = 10;
  constexpr float kMoveEvery = 20.0f;
  constexpr int kDrawEvery = 6;
  for (auto _ : state) {
    OffscreenRenderer offscreen;
    PlaySession session(producing->first);
    Scene& scene = session.scene();
    const std::vector<rules::Move>& placed = producing->second;
    session.Play(placed);
    scene.SetScreenSize(glm::vec2(size));
    PlayScreen screen(scene);
    size_t moves = 0;
    size_t most = 0;
    auto note = [&](int minute) {
      const std::string at = std::to_string(minute);
      state.counters["objects@" + at] = static_cast<double>(scene.ObjectCount());
      state.counters["residentMB@" + at] = bench::ResidentMegabytes();
      state.counters["cartParts@" + at] = static_cast<double>(CartParts(scene));
      state.counters["cartHandles@" + at] = static_cast<double>(CartHandles(scene));
      state.counters["meshes@" + at] = static_cast<double>(offscreen.renderer().cachedMeshCount());
    };
    offscreen.Draw(scene, size);
    note(0);
    const float begin = scene.time();
    float nextMove = kMoveEvery;
    int nextNote = kNoteEvery;
    for (int frame = 1; nextNote <= kMinutes; ++frame) {
      const float played = scene.time() - begin;
      if (played >= nextMove) {
        // The island goes back to the cell it came from.
        const int cell = placed[moves % placed.size()].to.value();
        const rules::Move back{cell, std::nullopt, cell};
        if (!PlayMove(screen, back, DragTiming{kFrame, 10, 0.0f, kFrame})) ++moves;
        nextMove += kMoveEvery;
      }
      scene.Frame(kFrame);
      if (frame % kDrawEvery == 0) offscreen.Draw(scene, size);
      most = std::max(most, scene.ObjectCount());
      if (scene.time() - begin >= 60.0f * static_cast<float>(nextNote)) {
        note(nextNote);
        nextNote += kNoteEvery;
      }
    }
    state.counters["movesMade"] = static_cast<double>(moves);
    state.counters["mostObjects"] = static_cast<double>(most);
  }
  state.SetLabel("level " + std::to_string(producing->first));
}
BENCHMARK(BM_AnHourOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tl
