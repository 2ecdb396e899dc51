// The drop preview while an island is held on the busiest level: one preview of a drop (two runs
// of the rules core on a copy of the board), and a whole frame in which the pointer moves to
// another cell, so the preview is worked out anew.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "islands/drop_hint.h"
#include "islands/drop_preview.h"
#include "islands/island.h"

namespace tl {
namespace {

// The busiest level half played, with the next stock move's island held over its cell.
struct HeldGame {
  HeldGame() : session(bench::BusiestLevel()) {
    const std::vector<rules::Move> moves = bench::StockMoves(bench::BusiestLevel());
    const size_t half = moves.size() / 2;
    session.Play(std::vector<rules::Move>(moves.begin(), moves.begin() + static_cast<long>(half)));
    next = moves.at(half);
    PlayMove(session.screen(), next, DragTiming{}, false);
    session.scene().Frame(bench::kFrame);
    for (const Ref<Island>& island : session.screen().grid->islands)
      if (island && island->isDragging) held = island.get();
  }

  HexTile& Cell(int position) const {
    return *session.screen().grid->hexTiles.at(static_cast<size_t>(position));
  }

  PlaySession session;
  rules::Move next;
  Island* held = nullptr;
};

void BM_PreviewDrop(benchmark::State& state) {
  HeldGame game;
  const HexGrid& grid = *game.session.screen().grid;
  const HexTile& target = game.Cell(*game.next.to);
  for (auto _ : state) benchmark::DoNotOptimize(PreviewDrop(grid, *game.held, target).gain);
  state.counters["islands"] = static_cast<double>(grid.islands.size());
}
BENCHMARK(BM_PreviewDrop)->Unit(benchmark::kMicrosecond);

void BM_HeldFrameOverANewCell(benchmark::State& state) {
  HeldGame game;
  Scene& scene = game.session.scene();
  const Camera& camera = *scene.mainCamera();
  // The held island's own cell and a free cell beside the board's middle, in turn.
  const glm::vec3 spots[2] = {game.Cell(*game.next.to).object().WorldPosition(),
                              game.Cell(0).object().WorldPosition()};
  int turn = 0;
  for (auto _ : state) {
    scene.PointerMove(camera.WorldToScreenPoint(spots[turn], scene.screenSize()));
    scene.Frame(bench::kFrame);
    turn = 1 - turn;
  }
  state.counters["pending"] = scene.FindSingle<DropHint>()->pending() ? 1.0 : 0.0;
}
BENCHMARK(BM_HeldFrameOverANewCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
