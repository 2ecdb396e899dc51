#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl {
namespace {

// Moves per level (with 50 levels two thousand moves in all) and the seed of the random player;
// TIDELANDS_SOAK_MOVES and TIDELANDS_SOAK_SEED set others for a long soak before a release.
constexpr int kDefaultMovesPerLevel = 40;
constexpr unsigned kDefaultSeed = 4242;
// A quick player: the pointer reaches the drop point in the press's own frame and comes up in the
// next, each frame 0.15 s long, so the pass that follows a drop (at 0.2 s) often runs after the
// next press. Every sixteenth move drags across frames and waits for the pass instead.
constexpr DragTiming kQuick{0.15f, 0, 0.0f, 0.15f};
constexpr DragTiming kSteady{1.0f / 60.0f, 4, 0.3f, 0.3f};
constexpr int kSteadyEvery = 16;
// At the end of each level the game idles long enough for carts to leave, travel and arrive and
// for every effect and popup to time out.
constexpr float kIdle = 6.0f;
constexpr float kIdleFrame = 1.0f;
// Objects besides the islands that may come and go: carts, splashes, popups, preview markers and
// fireworks. A leak of one object per move passes this within a level.
constexpr size_t kTransientObjects = 200;
// An island's looks may grow with its neighbours, but stay within twice the template's.
constexpr size_t kIslandGrowth = 2;

// The whole number in the environment variable `name` within [low, high], `fallback` when it is
// unset; a value that is not such a number fails the test rather than soak something else.
int SoakSetting(const char* name, int fallback, int low, int high) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  return ParseInteger(text, low, high, name);
}

size_t SubtreeSize(const Object& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += SubtreeSize(*child);
  return count;
}

// The islands of the screen: each one is a copy of the template, made at the root.
std::vector<const Island*> RootIslands(const Scene& scene) {
  std::vector<const Island*> islands;
  for (const auto& child : scene.root().children())
    if (const Island* island = child->Get<Island>()) islands.push_back(island);
  return islands;
}

// What the screen holds: its islands, the largest island's objects and every other object.
struct Census {
  size_t islands = 0;
  size_t largestIsland = 0;
  size_t others = 0;
};

Census Count(const Scene& scene) {
  Census census;
  size_t inIslands = 0;
  for (const Island* island : RootIslands(scene)) {
    const size_t size = SubtreeSize(island->object());
    ++census.islands;
    census.largestIsland = std::max(census.largestIsland, size);
    inIslands += size;
  }
  census.others = scene.ObjectCount() - inIslands;
  return census;
}

// Every move a player could make now: each free island on the board and each palette with an
// island to take, dropped on a random cell or, now and then, on the palette area.
std::vector<rules::Move> Choices(const PlayScreen& screen) {
  std::vector<rules::Move> moves;
  const HexGrid& grid = *screen.grid;
  for (size_t i = 0; i < grid.hexTiles.size(); ++i) {
    const Island* island = grid.hexTiles[i] ? grid.hexTiles[i]->island.get() : nullptr;
    if (island && !island->locked)
      moves.push_back({static_cast<int32_t>(i), std::nullopt, std::nullopt});
  }
  for (const Ref<Palette>& palette : screen.level->palettes)
    if (palette && palette->remaining >= 0)
      moves.push_back({std::nullopt, rules::PaletteOf(palette->type), std::nullopt});
  return moves;
}

// A random move, or nothing when no island can be taken (an island on its way back to an empty
// palette is counted back in only half a second after its release).
std::optional<rules::Move> RandomMove(const PlayScreen& screen, std::mt19937& random) {
  std::vector<rules::Move> choices = Choices(screen);
  if (choices.empty()) {
    RunFor(screen.scene, 1.0f, kQuick.frame);
    choices = Choices(screen);
  }
  if (choices.empty()) return std::nullopt;
  rules::Move move = choices[random() % choices.size()];
  if (random() % 8 != 0) move.to = static_cast<int>(random() % rules::kBoardCellCount);
  return move;
}

// The board's bookkeeping agrees with itself: cells and islands point at each other, no two
// listed islands share a cell, the islands list holds only live islands and every island a cell
// names is on the list.
void CheckBoard(const PlayScreen& screen, const std::string& where) {
  const HexGrid& grid = *screen.grid;
  std::set<const Island*> listed;
  std::set<const HexTile*> taken;
  for (const Ref<Island>& entry : grid.islands) {
    const Island* island = entry.get();
    ASSERT_NE(island, nullptr) << where << ": a removed island is on the board's list";
    EXPECT_TRUE(listed.insert(island).second)
        << where << ": " << island->object().name() << " is listed twice";
    if (const HexTile* tile = island->hexTile.get()) {
      EXPECT_TRUE(taken.insert(tile).second)
          << where << ": two islands stand on " << tile->object().name();
      EXPECT_EQ(tile->island.get(), island)
          << where << ": " << island->object().name() << " stands on a cell that names "
          << (tile->island ? tile->island->object().name() : "no island");
    }
  }
  std::vector<const HexTile*> cells;
  for (const Ref<HexTile>& tile : grid.hexTiles) cells.push_back(tile.get());
  for (const Ref<Palette>& palette : screen.level->palettes)
    if (palette) cells.push_back(palette->hexTile.get());
  for (const HexTile* tile : cells) {
    const Island* island = tile ? tile->island.get() : nullptr;
    if (!island) continue;
    EXPECT_EQ(island->hexTile.get(), tile)
        << where << ": cell " << tile->object().name() << " names " << island->object().name()
        << ", which stands elsewhere";
    EXPECT_TRUE(listed.count(island)) << where << ": " << island->object().name()
                                      << " stands on a cell but is not on the board's list";
  }
  // An island off the list still holding a cell is one going back to its palette, which keeps
  // the cell it fell back to until it is removed.
  for (const Island* island : RootIslands(screen.scene)) {
    if (island->hexTile && !listed.count(island)) {
      EXPECT_TRUE(island->locked) << where << ": " << island->object().name()
                                  << " holds a cell but is neither listed nor going back";
    }
  }
}

// The screen holds no more islands than the level can make, no island grew out of bounds, and
// carts, effects and popups do not pile up.
void CheckObjects(const Census& start, size_t stock, const Scene& scene, const std::string& where) {
  const Census now = Count(scene);
  EXPECT_LE(now.islands, start.islands + stock) << where;
  EXPECT_LE(now.largestIsland, start.largestIsland * kIslandGrowth) << where;
  EXPECT_LE(now.others, start.others + kTransientObjects) << where;
}

// The first level is won by its one path on 37 (every other island there is locked): the move that
// puts it there from wherever it stands now.
rules::Move FirstLevelWin(const PlayScreen& screen) {
  const HexGrid& grid = *screen.grid;
  for (size_t i = 0; i < grid.hexTiles.size(); ++i) {
    const Island* island = grid.hexTiles[i] ? grid.hexTiles[i]->island.get() : nullptr;
    if (island && island->type == rules::IslandType::Path)
      return {static_cast<int32_t>(i), std::nullopt, 37};
  }
  return {std::nullopt, rules::kPathPalette, 37};
}

// At least a thousand random moves across every level (at the default length), through the
// pointer, checking the board after each and that the objects the game makes go away again.
TEST(Soak, RandomMovesOnEveryLevelKeepTheBoardSoundAndObjectsBounded) {
  int movesPerLevel = 0;
  unsigned seed = 0;
  try {
    movesPerLevel = SoakSetting("TIDELANDS_SOAK_MOVES", kDefaultMovesPerLevel, 1, 1000000);
    seed = static_cast<unsigned>(
        SoakSetting("TIDELANDS_SOAK_SEED", static_cast<int>(kDefaultSeed), 0, 2147483647));
  } catch (const UsageError& error) {
    FAIL() << error.what();
  }
  std::mt19937 random(seed);
  int moves = 0;
  for (int levelNb = 0; levelNb < kLevelCount; ++levelNb) {
    PlaySession session(levelNb);
    const PlayScreen& screen = session.screen();
    const Census start = Count(session.scene());
    // Every island taken from a palette is replaced on it by a new one: at most one per stock code.
    size_t stock = 0;
    for (const Ref<Palette>& palette : screen.level->palettes)
      if (palette) stock += static_cast<size_t>(palette->remaining + 1);

    for (int n = 0; n < movesPerLevel && !session.LevelEnded(); ++n) {
      const std::optional<rules::Move> move = RandomMove(screen, random);
      if (!move) break;
      const std::string where = "level " + std::to_string(levelNb) + ", move " +
                                std::to_string(n + 1) + " " + rules::MoveText(*move);
      const auto refused = PlayMove(screen, *move, n % kSteadyEvery == 0 ? kSteady : kQuick);
      ASSERT_FALSE(refused.has_value()) << where << ": " << *refused;
      ++moves;
      CheckBoard(screen, where);
      CheckObjects(start, stock, session.scene(), where);
      if (HasFailure()) return;
    }
    // One level ends, so its celebration is counted too.
    if (levelNb == 0 && !session.LevelEnded()) {
      RunFor(session.scene(), 1.0f, kQuick.frame);
      ASSERT_FALSE(PlayMove(screen, FirstLevelWin(screen), kSteady).has_value());
      EXPECT_TRUE(session.LevelEnded());
    }
    session.FinishLevelEnd();
    RunFor(session.scene(), kIdle, kIdleFrame);
    const std::string where = "level " + std::to_string(levelNb) + " at its end";
    CheckBoard(screen, where);
    CheckObjects(start, stock, session.scene(), where);
    if (HasFailure()) return;
  }
  // Levels that end early cut their moves short; half of all is still made.
  EXPECT_GE(moves, movesPerLevel * kLevelCount / 2);
}

}  // namespace
}  // namespace tl
