#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board_fixture.h"
#include "rules/evaluate.h"

namespace tl::rules {
namespace {

// How a random board on the stored cells strays from the plain case the kept core takes its
// quick way on.
enum class Stray { None, Twin, Held, OffBoard, Jitter, NoTile, Palettes, PalettesSideBySide };

// Moves three islands off the board onto cells no tile has, as the palettes' islands stand:
// island k of them to the cell (10 + `step` k, 0), at `place(k)` on the plane.
template <typename Place>
void MoveToPalettes(BoardSnapshot& board, int32_t step, Place place) {
  for (int32_t k = 0; k < 3; ++k) {
    SnapshotIsland& island = board.islands[static_cast<size_t>(k) * 5];
    island.qC = 10 + step * k;
    island.rC = 0;
    island.position = place(k);
  }
}

// Islands of random types on random cells of the stored board, in shuffled list order, with one
// island (three for the palettes) standing as `stray` says.
BoardSnapshot RandomStoredBoard(uint32_t seed, Stray stray) {
  std::mt19937 rng(seed);
  BoardSnapshot board;
  board.tiles = test::StoredBoardTiles();
  std::uniform_int_distribution<int> type(1, static_cast<int>(IslandType::City));
  for (const SnapshotTile& tile : board.tiles) {
    if (std::bernoulli_distribution(0.7)(rng))
      board.islands.push_back(
          PlacedIsland(static_cast<IslandType>(type(rng)), tile.position, tile.qC, tile.rC));
  }
  std::shuffle(board.islands.begin(), board.islands.end(), rng);
  SnapshotIsland& odd = board.islands[board.islands.size() / 2];
  switch (stray) {
    case Stray::None:
      break;
    case Stray::Twin:
      // A city hidden under a later path: the islands around see the path, the city sees them.
      odd = PlacedIsland(IslandType::City, odd.position, odd.qC, odd.rC);
      board.islands.push_back(PlacedIsland(IslandType::Path, odd.position, odd.qC, odd.rC));
      break;
    case Stray::Held:
      odd.isDragging = true;
      break;
    case Stray::OffBoard:
      odd.position = {30.0f, 4.0f};
      break;
    case Stray::Jitter:
      odd.position.x += 0.125f;
      break;
    case Stray::NoTile:
      odd.hasTile = false;
      break;
    case Stray::Palettes:
      // Below the board, within each other's reach on the plane but three cells apart.
      MoveToPalettes(board, 3, [](int32_t k) {
        return PlanePosition{3.0f * static_cast<float>(k) - 3.0f, 14.0f};
      });
      break;
    case Stray::PalettesSideBySide:
      // Beside the board, on neighbouring cells at their distance, so they link up.
      MoveToPalettes(board, 1, [](int32_t k) { return test::CellCentre(10 + k, -8); });
      break;
  }
  return board;
}

// A core kept from pass to pass (which works out the cells' rings once and takes its quick way
// on plain boards) gives what a one-off evaluation gives, board after board of one set of cells.
TEST(KeptCoreTest, PassAfterPassMatchesAOneOffEvaluation) {
  RulesCore core;
  for (uint32_t seed = 0; seed < 60; ++seed) {
    for (Stray stray : {Stray::None, Stray::Twin, Stray::Held, Stray::OffBoard, Stray::Jitter,
                        Stray::NoTile, Stray::Palettes, Stray::PalettesSideBySide}) {
      const BoardSnapshot board = RandomStoredBoard(seed, stray);
      const Evaluation once = Evaluate(board);
      const Evaluation& kept = core.Evaluate(board);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " stray " << static_cast<int>(stray));
      if (stray == Stray::PalettesSideBySide) {
        const SideSlots& beside = kept.links[0].neighbourIslands;
        ASSERT_NE(std::find(beside.begin(), beside.end(), 5), beside.end());
      }
      ASSERT_EQ(kept.totals, once.totals);
      for (size_t i = 0; i < board.islands.size(); ++i) {
        ASSERT_EQ(kept.links[i].neighbourIslands, once.links[i].neighbourIslands) << i;
        ASSERT_EQ(kept.links[i].neighbourIslands2, once.links[i].neighbourIslands2) << i;
        ASSERT_EQ(kept.links[i].neighbourIslands2_2, once.links[i].neighbourIslands2_2) << i;
        ASSERT_EQ(kept.links[i].neighbourHexes, once.links[i].neighbourHexes) << i;
        ASSERT_EQ(kept.chains[i].isMountainConnected, once.chains[i].isMountainConnected) << i;
        ASSERT_EQ(kept.chains[i].isRiverConnected, once.chains[i].isRiverConnected) << i;
        ASSERT_EQ(kept.chains[i].isWorkShopConnected, once.chains[i].isWorkShopConnected) << i;
        ASSERT_EQ(kept.chains[i].isVillageConnected, once.chains[i].isVillageConnected) << i;
        ASSERT_EQ(kept.production[i], once.production[i]) << i;
        ASSERT_EQ(kept.routes[i].isProducing, once.routes[i].isProducing) << i;
        ASSERT_EQ(kept.routes[i].currentCityPath, once.routes[i].currentCityPath) << i;
      }
    }
  }
}

}  // namespace
}  // namespace tl::rules
