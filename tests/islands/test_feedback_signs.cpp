#include <gtest/gtest.h>

#include <string>

#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "islands/island.h"
#include "session/level_table.h"

namespace tl {
namespace {

bool SignShown(const Island& island, const std::string& name) {
  const Object* sign = island.object().Child(name);
  return sign && sign->shownSelf();
}

// Every island the level table locks wears the padlock, and no other island does, on levels with
// locked rivers, forests, mountains and rocks.
TEST(PadlockBadge, ShowsExactlyOnLockedIslands) {
  const std::vector<LevelData> table = LevelTable();
  for (int level : {0, 4, 10, 22, 37, 49}) {
    PlaySession session(level);
    const HexGrid& grid = *session.screen().grid;
    int locked = 0;
    for (size_t position = 0; position < grid.hexTiles.size(); ++position) {
      const Island* island = grid.hexTiles[position]->island.get();
      if (!island) continue;
      const std::string& code = table[static_cast<size_t>(level)].cells[position];
      SCOPED_TRACE("level " + std::to_string(level) + ", cell " + std::to_string(position) + " (" +
                   code + ")");
      EXPECT_EQ(SignShown(*island, "LockedBadge"), IsLockedCode(code));
      locked += IsLockedCode(code) ? 1 : 0;
    }
    EXPECT_GT(locked, 0);
  }
}

}  // namespace
}  // namespace tl
