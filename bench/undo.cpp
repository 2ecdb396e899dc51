// Undo and redo on the busiest level half played, as Ctrl+Z and Ctrl+Y do them: the move taken
// back and made again, with the two frames that follow each (time enough for a screen built anew
// to have started its level).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene.h"
#include "game_fixture.h"
#include "session/game_menus.h"

namespace tl {
namespace {

void BM_UndoThenRedo(benchmark::State& state) {
  PlaySession session(bench::BusiestLevel());
  const std::vector<rules::Move> moves = bench::StockMoves(bench::BusiestLevel());
  session.Play(std::vector<rules::Move>(moves.begin(), moves.begin() + moves.size() / 2),
               bench::kQuickMoves);
  Scene& scene = session.scene();
  for (auto _ : state) {
    for (bool redo : {false, true}) {
      UndoShortcut(scene, redo);
      scene.Frame(bench::kFrame);
      scene.Frame(bench::kFrame);
    }
  }
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_UndoThenRedo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
