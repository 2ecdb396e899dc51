#pragma once

// What the game-screen benchmarks share: which level to play, the moves that play it, and the
// process's memory figures.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/scene.h"
#include "platform/desktop/offscreen.h"
#include "rules/island_types.h"
#include "session/level_table.h"

namespace tl::bench {

// The game's fixed frame step in the benchmarks.
inline constexpr float kFrame = 1.0f / 60.0f;

// Every level, busiest first: by the islands on the board at its start, then by the cells it
// uses (board and stock together).
inline std::vector<int> LevelsBusiestFirst() {
  const std::vector<LevelData> levels = LevelTable();
  std::vector<std::pair<std::pair<int, int>, int>> ranked;
  for (size_t l = 0; l < levels.size(); ++l) {
    int board = 0;
    int used = 0;
    for (const std::string& code : levels[l].cells) {
      if (code == "0") continue;
      ++used;
      if (!IsStockCode(code)) ++board;
    }
    ranked.push_back({{-board, -used}, static_cast<int>(l)});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  for (const auto& entry : ranked) order.push_back(entry.second);
  return order;
}

// The level with the most islands on the board at its start.
inline int BusiestLevel() {
  return LevelsBusiestFirst().front();
}

// The moves that take every stock island of `level` from its palette to the cell its code stands
// on: the level's designed solution.
inline std::vector<rules::Move> StockMoves(int level) {
  const LevelData data = LevelTable()[static_cast<size_t>(level)];
  std::vector<rules::Move> moves;
  for (size_t p = 0; p < data.cells.size(); ++p) {
    const std::string& code = data.cells[p];
    if (!IsStockCode(code)) continue;
    moves.push_back(rules::Move{std::nullopt,
                                rules::PaletteOf(rules::IslandTypeFromLetter(code[0])),
                                static_cast<int32_t>(p)});
  }
  return moves;
}

// Quick moves for finding levels: short drags, a short wait after each drop.
inline constexpr DragTiming kQuickMoves{kFrame, 2, 0.3f, kFrame};

// The designed solution of `level` without its winning move and anything after it: every stock
// island placed up to the one that would win, so the level goes on with its workshops producing.
// The solution is played once on a scratch session to find that move.
inline std::vector<rules::Move> MovesBeforeTheWin(int level) {
  std::vector<rules::Move> moves = StockMoves(level);
  PlaySession trial(level);
  trial.Play(moves, kQuickMoves);
  if (trial.LevelEnded()) moves.resize(static_cast<size_t>(trial.movesMade() - 1));
  return moves;
}

// The busiest level that its designed solution wins, so the celebration can be seen.
inline int BusiestWonLevel() {
  for (int level : LevelsBusiestFirst()) {
    PlaySession trial(level);
    trial.Play(StockMoves(level), kQuickMoves);
    if (trial.LevelEnded()) return level;
  }
  return 0;
}

// Memory the process holds now, in megabytes.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The most memory the process has held so far, in megabytes.
inline double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Milliseconds on the wall clock since `start`.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The value below which `share` of `values` lie (`values` is reordered).
inline double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0.0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

// A level played on the real game screen as a phone of `size` pixels shows it, with an offscreen
// renderer to draw its frames.
struct DrawnLevel {
  DrawnLevel(int level, glm::ivec2 screen) : size(screen), session(level) {
    scene().SetScreenSize(glm::vec2(size));
  }
  Scene& scene() const { return session.scene(); }
  void Draw() { offscreen.Draw(scene(), size); }

  glm::ivec2 size;
  OffscreenRenderer offscreen;
  PlaySession session;
};

// The busiest level with the first half of its stock moves made.
inline std::unique_ptr<PlaySession> HalfPlayedBusiest() {
  auto session = std::make_unique<PlaySession>(BusiestLevel());
  const std::vector<rules::Move> moves = StockMoves(BusiestLevel());
  session->Play(std::vector(moves.begin(), moves.begin() + static_cast<long>(moves.size() / 2)),
                kQuickMoves);
  return session;
}

}  // namespace tl::bench
