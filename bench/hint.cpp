// Time to find the next move from part-played boards drawn across every level: a share of the
// solver's winning list, then random drops, moves and islands sent back. Each board's hint is
// timed on its own; the figures are the least, the median, the 99th percentile and the most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/solve_command.h"
#include "rules/board_geometry.h"
#include "rules/hint_walk.h"
#include "rules/solver.h"
#include "session/hint_walks.h"
#include "session/level_table.h"
#include "tests/app/part_played.h"

namespace tl {
namespace {

// Boards drawn per level: 50 levels give 1 000.
constexpr int kBoardsPerLevel = 20;

struct Board {
  rules::SolverLevel start;
  test::PartPlayed played;
};

std::vector<Board> DrawBoards() {
  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  std::vector<Board> boards;
  test::Draws draws(2026);
  for (int n = 0; n < kLevelCount; ++n) {
    const rules::SolverLevel start = SolverLevelOf(table[static_cast<size_t>(n)], tiles);
    const rules::SolverResult known = rules::Solve(start);
    for (int k = 0; k < kBoardsPerLevel; ++k) {
      if (std::optional<test::PartPlayed> played =
              test::DrawPartPlayed(n, start, known.moves, draws))
        boards.push_back({start, std::move(*played)});
    }
  }
  return boards;
}

// The hint of one board, as the hint command finds it: the walk from the level start over the
// moves made.
rules::HintWalk HintOf(const Board& board) {
  rules::HintWalk walk = LevelStartWalk(StoredLevel(board.played.levelNb), board.start);
  for (const rules::Move& move : board.played.moves) walk.Take(move);
  return walk;
}

void BM_HintOnPartPlayedBoards(benchmark::State& state) {
  static const std::vector<Board> boards = DrawBoards();
  std::vector<double> millis;
  int64_t found = 0;
  for (auto _ : state) {
    millis.clear();
    found = 0;
    for (const Board& board : boards) {
      const auto begin = std::chrono::steady_clock::now();
      const rules::HintWalk walk = HintOf(board);
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(walk.Plan().data());
      millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
      found += walk.Plan().empty() ? 0 : 1;
    }
  }
  std::sort(millis.begin(), millis.end());
  const auto at = [&](double share) {
    return millis[static_cast<size_t>(share * static_cast<double>(millis.size() - 1))];
  };
  state.counters["boards"] = static_cast<double>(millis.size());
  state.counters["found"] = static_cast<double>(found);
  state.counters["min_ms"] = millis.front();
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_HintOnPartPlayedBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl
