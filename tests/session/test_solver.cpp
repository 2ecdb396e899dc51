#include "rules/solver.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "rules/evaluate.h"
#include "rules/solver_layout.h"
#include "session/level_table.h"
#include "tests/rules/board_fixture.h"

namespace tl::rules {
namespace {

using enum IslandType;

// One island of a hand-made level.
struct Piece {
  IslandType type;
  int32_t q;
  int32_t r;
  bool locked = true;
};

// The cell index of (q, r) among `tiles`.
int32_t CellOf(const std::vector<SnapshotTile>& tiles, int32_t q, int32_t r) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].qC == q && tiles[i].rC == r) return static_cast<int32_t>(i);
  }
  ADD_FAILURE() << "no cell (" << q << ", " << r << ")";
  return -1;
}

// A small level on a radius-3 hexagon with the given islands, stock and requirements.
SolverLevel HandMade(std::initializer_list<Piece> pieces, std::array<int32_t, 4> stock,
                     std::array<int32_t, 5> requirements) {
  SolverLevel level;
  level.tiles = test::HexagonTiles(3);
  level.cells.resize(level.tiles.size());
  for (const Piece& piece : pieces) {
    SolverCell& cell = level.cells[static_cast<size_t>(CellOf(level.tiles, piece.q, piece.r))];
    cell = {piece.type, piece.locked};
    if (const std::optional<size_t> palette = PaletteOf(piece.type))
      level.hasPalette[*palette] = true;
  }
  level.stock = stock;
  for (size_t p = 0; p < kPaletteCount; ++p) level.hasPalette[p] |= stock[p] > 0;
  level.requirements = requirements;
  return level;
}

// A level of the game on the stored board, read from its codes as the level start reads them.
SolverLevel GameLevel(int levelNb) {
  const LevelData data = LevelTable()[static_cast<size_t>(levelNb)];
  SolverLevel level;
  level.tiles = test::StoredBoardTiles();
  level.cells.resize(level.tiles.size());
  for (size_t i = 0; i < data.cells.size(); ++i) {
    const std::string_view code = data.cells[i];
    if (code == "0") continue;
    const IslandType type = IslandTypeFromLetter(code[0]);
    const std::optional<size_t> palette = PaletteOf(type);
    if (palette) level.hasPalette[*palette] = true;
    if (code.size() > 1 && code[1] == 'S') {
      level.stock[*palette] += 1;
      level.designedStock.emplace_back(*palette, static_cast<int32_t>(i));
      continue;
    }
    level.cells[i] = {type, code == "C" || (code.size() > 1 && code[1] == 'L') || type == Rocks};
  }
  level.requirements = data.requirements;
  return level;
}

// Checks that every move is one the player can make and that the moves win the level.
void ExpectWinningMoves(const SolverLevel& level, const SolverResult& result) {
  ASSERT_TRUE(result.solved);
  const std::optional<SolverLevel> after = ApplyMoves(level, result.moves);
  ASSERT_TRUE(after.has_value()) << MovesText(result.moves);
  for (size_t i = 0; i < level.cells.size(); ++i) {
    if (level.cells[i].locked) {
      EXPECT_EQ(after->cells[i].type, level.cells[i].type) << i;
    }
  }
  const std::array<int32_t, 5> totals = Evaluate(SnapshotOf(*after)).totals;
  EXPECT_EQ(totals, result.totals);
  EXPECT_TRUE(MeetsRequirements(totals, level.requirements)) << MovesText(result.moves);
}

TEST(SolverTest, MovesAnUnlockedMountainToFeedTheRiverOfALockedMill) {
  // The mill touches the city and a river, but the only mountain stands far off.
  const SolverLevel level = HandMade(
      {{City, 0, 0}, {Crops, 0, 1}, {River, 0, 2}, {Mountain, -3, 3, false}}, {}, {0, 1, 0, 0, 0});
  EXPECT_FALSE(MeetsRequirements(TotalsOf(level), level.requirements));
  const SolverResult result = Solve(level);
  ExpectWinningMoves(level, result);
  ASSERT_EQ(result.moves.size(), 1u);
  EXPECT_EQ(result.moves[0].from, CellOf(level.tiles, -3, 3));
}

TEST(SolverTest, TakesPathsFromThePaletteToJoinAMillToTheCity) {
  const SolverLevel level =
      HandMade({{City, 0, 0}, {Crops, 0, 3}, {River, -1, 3}, {Mountain, -2, 3}}, {0, 2, 0, 0},
               {0, 1, 0, 0, 0});
  const SolverResult result = Solve(level);
  ExpectWinningMoves(level, result);
  ASSERT_EQ(result.moves.size(), 2u);
  for (const Move& move : result.moves) {
    EXPECT_FALSE(move.from.has_value());
    EXPECT_EQ(move.palette, kPathPalette);
  }
}

TEST(SolverTest, GivesUpAHopelessLevelWithinItsLimit) {
  // A mill with no river anywhere can never produce.
  const SolverLevel level = HandMade({{City, 0, 0}, {Crops, 0, 1, false}, {Mountain, 2, 0, false}},
                                     {0, 3, 0, 0}, {0, 1, 0, 0, 0});
  const SolverResult result = Solve(level, {2000});
  EXPECT_FALSE(result.solved);
  EXPECT_TRUE(result.moves.empty());
  EXPECT_EQ(result.totals[kCropsTotal], 0);
}

TEST(SolverTest, WinsGameLevelsWhereTheDesignedLayoutFallsShort) {
  // Level 0 is won by its designed layout; level 9 also needs its free forests by the lodge;
  // level 14 needs a river laid from a far mountain out of free rivers taken from elsewhere.
  for (int levelNb : {0, 9, 14}) {
    SCOPED_TRACE(levelNb);
    const SolverLevel level = GameLevel(levelNb);
    ExpectWinningMoves(level, Solve(level));
  }
}

TEST(SolverTest, IsDeterministic) {
  const SolverLevel level = GameLevel(9);
  EXPECT_EQ(MovesText(Solve(level).moves), MovesText(Solve(level).moves));
}

TEST(SolverTest, ApplyMovesRefusesWhatThePlayerCannotDo) {
  const SolverLevel level =
      HandMade({{City, 0, 0}, {River, 0, 1, false}, {Mountain, 1, 0, false}}, {0, 1, 0, 0}, {});
  const int32_t city = CellOf(level.tiles, 0, 0);
  const int32_t river = CellOf(level.tiles, 0, 1);
  const int32_t mountain = CellOf(level.tiles, 1, 0);
  const int32_t free = CellOf(level.tiles, 2, 0);
  struct Case {
    const char* name;
    std::vector<Move> moves;
    bool allowed;
  };
  const Case cases[] = {
      {"a free island to a free cell", {{river, kForestPalette, free}}, true},
      {"a river back to its palette", {{river, kRiverPalette, std::nullopt}}, true},
      {"the one path in stock", {{std::nullopt, kPathPalette, free}}, true},
      {"the locked city", {{city, kForestPalette, free}}, false},
      {"onto an occupied cell", {{river, kForestPalette, mountain}}, false},
      {"from an empty cell", {{free, kForestPalette, river}}, false},
      {"a second path from a palette of one",
       {{std::nullopt, kPathPalette, free}, {std::nullopt, kPathPalette, river + 2}},
       false},
      {"from a palette the level lacks", {{std::nullopt, kVillagePalette, free}}, false},
      {"a mountain to a palette", {{mountain, kForestPalette, std::nullopt}}, false},
      {"a river to the path palette", {{river, kPathPalette, std::nullopt}}, false},
      {"a palette island to its own palette", {{std::nullopt, kPathPalette, std::nullopt}}, false},
      {"a cell off the board", {{river, kForestPalette, 1000}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyMoves(level, c.moves).has_value(), c.allowed) << c.name;
  }
}

TEST(SolverTest, MoveTextIsThePlayCommandForm) {
  EXPECT_EQ(MovesText(std::vector<Move>{{std::nullopt, kPathPalette, 37},
                                        {60, kForestPalette, 46},
                                        {38, kVillagePalette, std::nullopt}}),
            "path>37;60>46;38>palette");
}

// Villages that gain from one another are set down along the roads before the search: the first
// on the cell with the most paths beside it, the next beside it; a lone village is left to the
// search.
TEST(SolverTest, VillagesAreSetDownAlongTheRoadsFirst) {
  const SolverLevel level = HandMade({{City, -3, 3},
                                      {Path, 3, -2},
                                      {Path, 2, -2},
                                      {Path, 1, -1},
                                      {Path, 1, 0},
                                      {Path, 3, 0},
                                      {Village, -2, 0, false},
                                      {Village, -1, 3, false}},
                                     {0, 0, 0, 0}, {6, 0, 0, 0, 0});
  const solving::Layout start = solving::StartLayout(level);
  const solving::CellRing around = solving::CellNeighbours(level.tiles);
  const std::optional<solving::Layout> along = solving::VillagesAlongRoads(level, start, around);
  ASSERT_TRUE(along.has_value());
  std::vector<int32_t> villages;
  for (size_t i = 0; i < along->cells.size(); ++i)
    if (along->cells[i] == Village) villages.push_back(static_cast<int32_t>(i));
  // (2, -1) has four paths beside it; (2, 0) and (3, -1) then have two paths and that village.
  const int32_t first = CellOf(level.tiles, 2, -1);
  ASSERT_EQ(villages.size(), 2u);
  EXPECT_TRUE(villages[0] == first || villages[1] == first);
  const int32_t second = villages[0] == first ? villages[1] : villages[0];
  EXPECT_TRUE(second == CellOf(level.tiles, 2, 0) || second == CellOf(level.tiles, 3, -1))
      << second;

  SolverLevel lone = level;
  lone.cells[static_cast<size_t>(CellOf(level.tiles, -1, 3))] = {};
  EXPECT_FALSE(solving::VillagesAlongRoads(lone, solving::StartLayout(lone), around).has_value());
}

}  // namespace
}  // namespace tl::rules
