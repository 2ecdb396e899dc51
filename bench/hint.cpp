// Time to find the next move from part-played boards drawn across every level: a share of the
// solver's winning list, then random drops, moves and islands sent back. Each board's hint is
// timed on its own; the figures are the least, the median, the 99th percentile and the most.
// Then long play with undos, where the walk follows the history as the game's hint guide does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// The processor time this thread has used, in milliseconds: on a machine shared with other work
// it counts only the walk's own.
double ThreadMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The time `share` of the way through the sorted times `sorted`.
double At(const std::vector<double>& sorted, double share) {
  return sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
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
  const auto at = [&](double share) { return At(millis, share); };
  state.counters["boards"] = static_cast<double>(millis.size());
  state.counters["found"] = static_cast<double>(found);
  state.counters["min_ms"] = millis.front();
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_HintOnPartPlayedBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

// Long play: careless moves that do not win, and now and then one to three undone, until 500
// moves stand in the history, on levels 40 to 49 (two sequences each).
constexpr int kLongPlayFirstLevel = 40;
constexpr int kLongPlaySequences = 2;
constexpr size_t kLongPlayMoves = 500;
// Changes a sequence may make before it stops short of 500 moves.
constexpr int kLongPlaySteps = 5000;

// Each change of the history (a move or an undo) is brought into the walk at once and timed (in
// processor time): it is what the next hint, or the frame after the move, waits for.
// `from_start_ms` is the walk from the level start over each sequence's whole history, as every
// hint after an undo paid before the walk kept its states.
void BM_HintAfterLongPlay(benchmark::State& state) {
  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = rules::BoardTiles();
  std::vector<double> millis;
  double lastHundredMax = 0.0;
  double fromStartMax = 0.0;
  int64_t undos = 0;
  for (auto _ : state) {
    for (int n = kLongPlayFirstLevel; n < kLevelCount; ++n) {
      const rules::SolverLevel start = SolverLevelOf(table[static_cast<size_t>(n)], tiles);
      for (int sequence = 0; sequence < kLongPlaySequences; ++sequence) {
        test::Draws draws(static_cast<uint64_t>(1000 * n + sequence));
        rules::HintWalk walk = LevelStartWalk(StoredLevel(n), start);
        std::vector<rules::Move> history;
        rules::SolverLevel board = start;
        for (int step = 0; step < kLongPlaySteps && history.size() < kLongPlayMoves; ++step) {
          std::optional<rules::Move> move = test::CarelessMove(board, draws);
          if (move) {
            board = *rules::ApplyMoves(board, std::span(&*move, 1));
            if (rules::MeetsRequirements(rules::TotalsOf(board), board.requirements)) move.reset();
          }
          if (move && draws.Below(8) != 0) {
            history.push_back(*move);
          } else if (!history.empty()) {
            history.resize(history.size() - std::min(history.size(), 1 + draws.Below(3)));
            ++undos;
          }
          board = *rules::ApplyMoves(start, history);
          const double begin = ThreadMillis();
          FollowMoves(walk, history, history.size());
          const double ms = ThreadMillis() - begin;
          benchmark::DoNotOptimize(walk.Plan().data());
          millis.push_back(ms);
          if (history.size() > kLongPlayMoves - 100) lastHundredMax = std::max(lastHundredMax, ms);
        }
        const double begin = ThreadMillis();
        rules::HintWalk fresh = LevelStartWalk(StoredLevel(n), start);
        TakeMoves(fresh, history);
        fromStartMax = std::max(fromStartMax, ThreadMillis() - begin);
        benchmark::DoNotOptimize(fresh.Plan().data());
      }
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["changes"] = static_cast<double>(millis.size());
  state.counters["undos"] = static_cast<double>(undos);
  state.counters["median_ms"] = At(millis, 0.5);
  state.counters["p99_ms"] = At(millis, 0.99);
  state.counters["max_ms"] = millis.back();
  state.counters["max_ms_400_to_500_moves"] = lastHundredMax;
  state.counters["from_start_ms_500_moves"] = fromStartMax;
}
BENCHMARK(BM_HintAfterLongPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl
