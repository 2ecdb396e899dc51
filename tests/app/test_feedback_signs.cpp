#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/evaluate.h"
#include "session/level_table.h"
#include "session/main_activity.h"

namespace tl {
namespace {

using rules::kCropsTotal;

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

// The workshops of the board that show the "no road" sign, by board position.
std::vector<size_t> SignedWorkshops(const PlaySession& session) {
  std::vector<size_t> signed_;
  const HexGrid& grid = *session.screen().grid;
  for (size_t position = 0; position < grid.hexTiles.size(); ++position)
    if (const Island* island = grid.hexTiles[position]->island.get();
        island && SignShown(*island, "NoRoad"))
      signed_.push_back(position);
  return signed_;
}

// Level 11's lumber camps: the one at 49 is fed from the start but cut off; the one at 21, moved
// beside the forests at 44, gets fed and cut off too; the one at 42 reaches the city. Laying the
// road to the city takes every sign away, and the camps then send carts.
TEST(NoRoadSign, ComesWithAProducingWorkshopCutOffAndGoesWithTheRoad) {
  using Positions = std::vector<size_t>;
  PlaySession session(10);
  EXPECT_EQ(SignedWorkshops(session), Positions({49}));

  session.Play(ParseMoves("path>24;forest>33;forest>38;forest>39;forest>43;21>44;forest>50"));
  EXPECT_EQ(SignedWorkshops(session), Positions({44, 49}));
  const HexGrid& grid = *session.screen().grid;
  for (size_t position : {44u, 49u}) {
    const Island& workshop = *grid.hexTiles[position]->island;
    EXPECT_GT(workshop.production, 0);
    EXPECT_FALSE(workshop.isProducing);
  }
  EXPECT_TRUE(grid.hexTiles[42]->island->isProducing);

  session.Play(ParseMoves("path>53;path>54;path>55;path>56;path>57;path>58;path>59;forest>60"));
  ASSERT_TRUE(session.LevelEnded());
  EXPECT_EQ(SignedWorkshops(session), Positions());
  for (size_t position : {44u, 49u}) EXPECT_TRUE(grid.hexTiles[position]->island->isProducing);
}

bool Ticked(const MainActivity& level, size_t row) {
  const Object* tick = level.requirementsPanel->ChildAt(row).Child("Tick");
  return tick && tick->shownSelf();
}

// A goal pill turns to its done look once its total reaches the requirement, and not before;
// while the winning island is held over its cell the pill already shows what the drop gives.
TEST(GoalPill, TicksWhenItsGoalIsMet) {
  PlaySession session(0);
  const MainActivity& level = session.level();
  session.scene().Frame(1.0f / 60.0f);
  EXPECT_FALSE(Ticked(level, kCropsTotal));
  const Object& crops = level.requirementsPanel->ChildAt(kCropsTotal);
  EXPECT_EQ(crops.Child("Collected")->Get<UiText>()->text, "0");

  ASSERT_FALSE(PlayMove(session.screen(), ParseMoves("path>37").front(), DragTiming{}, false));
  session.scene().Frame(1.0f / 60.0f);
  EXPECT_TRUE(Ticked(level, kCropsTotal));
  EXPECT_EQ(crops.Child("Collected")->Get<UiText>()->text, "3");
  EXPECT_EQ(level.Totals()[kCropsTotal], 0);

  // Let go somewhere useless instead: the pill goes back to what is collected.
  Scene& scene = session.scene();
  scene.PointerMove({4.0f, 4.0f});
  scene.Frame(1.0f / 60.0f);
  scene.Frame(1.0f / 60.0f);
  EXPECT_FALSE(Ticked(level, kCropsTotal));
  EXPECT_EQ(crops.Child("Collected")->Get<UiText>()->text, "0");
  scene.PointerUp({4.0f, 4.0f});
  for (int k = 0; k < 60; ++k) scene.Frame(1.0f / 60.0f);

  session.Play(ParseMoves("path>37"));
  ASSERT_TRUE(session.LevelEnded());
  EXPECT_TRUE(Ticked(level, kCropsTotal));
  EXPECT_EQ(crops.Child("Collected")->Get<UiText>()->text, "3");
}

}  // namespace
}  // namespace tl
