// One evaluation pass with its looks (CheckAllNeighbours) on the boards players see: each level
// right after its start, after the first half of the solver's winning list, one move before the
// win and once won. The "lift" runs take turns holding and dropping back the island the last move
// placed, a second apart, so every pass finds a changed board, as the passes of a pick-up and a
// drop do; those passes also make what a change brings (overlays, popups, effects, sounds).
#include <benchmark/benchmark.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/move_script.h"
#include "app/play_session.h"
#include "app/solve_command.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_start.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/board_geometry.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/solver_level.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSecondBetweenMoves = 1.0f;
constexpr int kLiftedPasses = 400;

void BM_EvaluationPassAtLevelStart(benchmark::State& state) {
  Scene scene;
  StartGame(scene, {.level = StoredLevel(static_cast<int>(state.range(0)))});
  scene.Frame(kFrame);
  Island* first = scene.FindSingle<HexGrid>()->islands.front().get();
  for (auto _ : state) first->CheckAllNeighbours();
  state.counters["islands"] = static_cast<double>(scene.FindSingle<HexGrid>()->islands.size());
}
BENCHMARK(BM_EvaluationPassAtLevelStart)
    ->DenseRange(0, kLevelCount - 1)
    ->Unit(benchmark::kMicrosecond);

// A level played through the pointer by the first `count` moves of its winning list, with the
// cell the last of them dropped an island on.
struct PlayedBoard {
  int level = 0;
  std::vector<rules::Move> moves;
  std::optional<int32_t> lastTarget;
};

// Takes the island on `cell` into the player's hand as a pick-up does, or puts it back.
void Lift(HexTile& cell, Island& island, bool lifted) {
  island.isDragging = lifted;
  island.hexTile = lifted ? Ref<HexTile>() : Ref<HexTile>(&cell);
  cell.island = lifted ? Ref<Island>() : Ref<Island>(&island);
}

void RunPlayedBoard(benchmark::State& state, const PlayedBoard& board, bool lift) {
  PlaySession session(board.level);
  session.Play(ParseMoves(rules::MovesText(board.moves)));
  HexGrid& grid = *session.scene().FindSingle<HexGrid>();
  Island* first = grid.islands.front().get();
  HexTile* cell = nullptr;
  Island* lifted = nullptr;
  if (lift && board.lastTarget) {
    cell = grid.hexTiles[static_cast<size_t>(*board.lastTarget)].get();
    lifted = cell ? cell->island.get() : nullptr;
  }
  if (lift && !lifted) {
    state.SkipWithError("no island stands where the last move dropped one");
    return;
  }
  bool held = false;
  for (auto _ : state) {
    if (lifted) {
      // Between passes a second of the game goes by, as between a player's moves: removed
      // overlays, popups and effects are gone, as they are in the game.
      state.PauseTiming();
      held = !held;
      Lift(*cell, *lifted, held);
      session.scene().Frame(kSecondBetweenMoves);
      state.ResumeTiming();
    }
    first->CheckAllNeighbours();
  }
  if (lifted) Lift(*cell, *lifted, false);
  state.counters["islands"] = static_cast<double>(grid.islands.size());
}

// Registers the played boards of every level the solver wins from its start.
void RegisterPlayedBoards() {
  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  for (int n = 0; n < kLevelCount; ++n) {
    const rules::SolverResult known =
        rules::Solve(SolverLevelOf(table[static_cast<size_t>(n)], tiles));
    if (!known.solved || known.moves.empty()) continue;
    const size_t all = known.moves.size();
    const std::pair<const char*, size_t> stages[] = {
        {"half", all / 2}, {"before_win", all - 1}, {"won", all}};
    for (const auto& [stage, count] : stages) {
      PlayedBoard board{
          n, {known.moves.begin(), known.moves.begin() + static_cast<long>(count)}, std::nullopt};
      if (!board.moves.empty()) board.lastTarget = board.moves.back().to;
      for (const bool lift : {false, true}) {
        const std::string name = std::string("BM_EvaluationPassPlayed/level:") + std::to_string(n) +
                                 "/" + stage + (lift ? "/lift" : "");
        auto* run = benchmark::RegisterBenchmark(
            name.c_str(),
            [board, lift](benchmark::State& state) { RunPlayedBoard(state, board, lift); });
        run->Unit(benchmark::kMicrosecond);
        // Each lifted pass waits a second of game time; a fixed count keeps the run short.
        if (lift) run->Iterations(kLiftedPasses);
      }
    }
  }
}

void BM_LevelStart(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    StartGame(scene, {.level = StoredLevel(static_cast<int>(state.range(0)))});
    scene.Frame(kFrame);
    benchmark::DoNotOptimize(scene.ObjectCount());
  }
}
BENCHMARK(BM_LevelStart)->Arg(0)->Arg(42)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tl::RegisterPlayedBoards();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
