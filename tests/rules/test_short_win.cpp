#include "rules/short_win.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/level_code.h"
#include "rules/level_design.h"
#include "rules/level_random.h"
#include "rules/solver_layout.h"

namespace tl::rules {
namespace {

SolverLevel LevelOfCode(const std::string& code) {
  const LevelCodeReading read = ReadLevelCode(code);
  EXPECT_TRUE(read.level) << read.reason;
  return read.level ? SolverLevelOf(*read.level) : SolverLevel{};
}

bool Won(const SolverLevel& level, const solving::Layout& layout) {
  return MeetsRequirements(TotalsOf(solving::WithLayout(level, layout)), level.requirements);
}

// The fewest moves that win, by trying every move a player can make on every board reached, up
// to `most` moves; `most` + 1 when none of them wins.
int32_t FewestByEveryMove(const SolverLevel& level, int32_t most) {
  std::vector<solving::Layout> boards = {solving::StartLayout(level)};
  std::set<std::vector<int32_t>> seen;
  for (int32_t depth = 0; depth <= most; ++depth) {
    std::vector<solving::Layout> next;
    for (const solving::Layout& board : boards) {
      if (Won(level, board)) return depth;
      if (depth == most) continue;
      std::vector<Move> moves;
      for (size_t to = 0; to < board.cells.size(); ++to) {
        if (board.cells[to] != IslandType::None) continue;
        for (size_t palette = 0; palette < kPaletteCount; ++palette)
          moves.push_back({std::nullopt, palette, static_cast<int32_t>(to)});
        for (size_t from = 0; from < board.cells.size(); ++from)
          moves.push_back({static_cast<int32_t>(from), std::nullopt, static_cast<int32_t>(to)});
      }
      for (size_t from = 0; from < board.cells.size(); ++from)
        moves.push_back({static_cast<int32_t>(from), std::nullopt, std::nullopt});
      for (const Move& move : moves) {
        solving::Layout after = board;
        if (!solving::Play(level, after, move)) continue;
        std::vector<int32_t> key(after.stock.begin(), after.stock.end());
        for (IslandType type : after.cells) key.push_back(static_cast<int32_t>(type));
        if (seen.insert(key).second) next.push_back(std::move(after));
      }
    }
    boards = std::move(next);
  }
  return most + 1;
}

// The fewest moves `ShortWin` needs, checking that each list it gives wins.
int32_t FewestByShortWin(const SolverLevel& level, int32_t most) {
  for (int32_t moves = 0; moves <= most; ++moves) {
    const std::optional<std::vector<Move>> win = ShortWin(level, moves);
    if (!win) continue;
    EXPECT_LE(static_cast<int32_t>(win->size()), moves);
    const std::optional<SolverLevel> end = ApplyMoves(level, *win);
    EXPECT_TRUE(end && MeetsRequirements(TotalsOf(*end), level.requirements)) << MovesText(*win);
    return static_cast<int32_t>(win->size());
  }
  return most + 1;
}

// A designed level nearly finished and cut down to a few open cells: every stock island but
// one to five stands on its designed cell (some of them loose), the cells those few go to and
// two others beside the islands stay open, and the rest become rocks, which feed and carry
// nothing. Small enough for every move to be tried, near enough for short wins to be common.
SolverLevel NearlyFinished(uint64_t seed, Difficulty difficulty) {
  LevelRandom random(seed);
  std::optional<generating::Design> design;
  while (!design) design = generating::DesignLevel(random, difficulty);
  SolverLevel level = design->Start();
  std::vector<std::pair<size_t, int32_t>> places = design->stockPlaces;
  random.Shuffle(places);
  const size_t left = std::min(places.size(), static_cast<size_t>(1 + seed % 5));
  std::vector<int32_t> open;
  for (size_t k = 0; k < places.size(); ++k) {
    const auto [palette, cell] = places[k];
    if (k < left) {
      open.push_back(cell);
      continue;
    }
    level.cells[static_cast<size_t>(cell)] = {kPaletteTypes[palette], !random.Chance(30)};
    level.stock[palette] -= 1;
  }
  const solving::CellRing around = solving::CellNeighbours(level.tiles);
  std::vector<int32_t> beside;
  for (size_t cell = 0; cell < level.cells.size(); ++cell) {
    if (level.cells[cell].type != IslandType::None) continue;
    if (std::any_of(around[cell].begin(), around[cell].end(), [&](int32_t n) {
          return level.cells[static_cast<size_t>(n)].type != IslandType::None;
        }))
      beside.push_back(static_cast<int32_t>(cell));
  }
  random.Shuffle(beside);
  for (size_t k = 0; k < beside.size() && k < 2; ++k) open.push_back(beside[k]);
  for (size_t cell = 0; cell < level.cells.size(); ++cell) {
    if (level.cells[cell].type == IslandType::None &&
        std::find(open.begin(), open.end(), static_cast<int32_t>(cell)) == open.end())
      level.cells[cell] = {IslandType::Rocks, true};
  }
  return level;
}

TEST(ShortWin, FindsWhatTryingEveryMoveFinds) {
  std::array<int32_t, 5> byFewest = {};
  for (uint64_t seed = 0; seed < 16; ++seed) {
    const auto difficulty = static_cast<Difficulty>(seed % 4);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SolverLevel level = NearlyFinished(seed, difficulty);
    const int32_t fewest = FewestByEveryMove(level, 3);
    EXPECT_EQ(FewestByShortWin(level, 3), fewest);
    ++byFewest[static_cast<size_t>(fewest)];
  }
  // The boards cover wins of every length and boards with none.
  for (size_t moves = 1; moves < byFewest.size(); ++moves) EXPECT_GT(byFewest[moves], 0) << moves;
}

TEST(ShortWin, FindsTheShortWinsOfLevelsWithLongerLists) {
  struct Case {
    std::string code;
    int32_t fewest;
  };
  // Levels whose known lists run to five or six moves, yet two or three win.
  const std::vector<Case> cases = {
      {"1CMFgCwsTiwEzkBM-cASWFgsAsO", 2},   {"1CMDABz_IWOGZAJJAAWAAAQBE", 3},
      {"1RAAAANAsA4y7Am2AefYA0CI", 3},      {"1CMXeCwZ_IAc5CDiSAAAAWF2ASZ", 3},
      {"1QgAtdgXawAAASQWu5nXEXa086Azb", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FewestByShortWin(LevelOfCode(c.code), 3), c.fewest);
  }
  EXPECT_EQ(FewestByEveryMove(LevelOfCode(cases[0].code), 2), 2);
}

TEST(ShortWin, AWonBoardNeedsNoMove) {
  // Level 1, won by one path.
  const SolverLevel level = LevelOfCode("1RAAAAAOgHE89YAdAAAAMN");
  EXPECT_EQ(FewestByShortWin(level, 3), 1);
  const std::vector<Move> path = {{std::nullopt, kPathPalette, 37}};
  const std::optional<SolverLevel> won = ApplyMoves(level, path);
  ASSERT_TRUE(won);
  const std::optional<std::vector<Move>> none = ShortWin(*won, 3);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace tl::rules
