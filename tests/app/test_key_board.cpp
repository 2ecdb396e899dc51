// The board by keys on the real game screen: the cursor's steps by direction, on a portrait and
// a landscape screen; taking, holding, dropping, putting back and sending back islands; and drops
// the level takes exactly as it takes the pointer's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/move_script.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "islands/drop_hint.h"
#include "islands/island.h"
#include "session/board_cursor.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "tests/app/key_player.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

class KeyBoard : public MenuFixture {
 protected:
  KeyBoard() : keys(*session) {}
  BoardCursor& Cursor() { return keys.cursor(); }
  const Island* IslandOn(int cell) {
    const HexTile* tile = scene().FindSingle<HexGrid>()->hexTiles[static_cast<size_t>(cell)].get();
    return tile->island.get();
  }
  const Palette& PathPalette() { return *Level().palettes[1]; }

  KeyPlayer keys;
};

// The board's cells around the city at 36 (x, z): 35 above and 37 below it in its column; 25 and
// 26 in the column to the left, half a cell up and down; 46 and 47 to the right; the next columns
// over hold 15 and 57 in the city's own row.
struct StepCase {
  const char* what;
  std::vector<GameKey> keys;
  int cell;
};
const StepCase kSteps[] = {
    {"nothing pressed: the city", {}, 36},
    {"down the column", {GameKey::Down}, 37},
    {"up the column", {GameKey::Up}, 35},
    {"left: of two alike, the upper", {GameKey::Left}, 25},
    {"right: of two alike, the upper", {GameKey::Right}, 46},
    {"right twice zigzags back to the city's row", {GameKey::Right, GameKey::Right}, 57},
    {"left twice zigzags back to the city's row", {GameKey::Left, GameKey::Left}, 15},
    {"right, then down", {GameKey::Right, GameKey::Down}, 47},
    {"the foot of the column stops the cursor",
     {GameKey::Down, GameKey::Down, GameKey::Down, GameKey::Down, GameKey::Down, GameKey::Down,
      GameKey::Down},
     41},
    {"the top of the column stops the cursor",
     {GameKey::Up, GameKey::Up, GameKey::Up, GameKey::Up, GameKey::Up, GameKey::Up, GameKey::Up},
     31},
    {"right and back left keeps to the row", {GameKey::Right, GameKey::Left}, 36},
    {"round the city's right: of two alike again the upper",
     {GameKey::Right, GameKey::Down, GameKey::Left},
     36},
};

class KeyCursorSteps : public ::testing::TestWithParam<glm::vec2> {};

TEST_P(KeyCursorSteps, ArrowsStepToTheNeighbourNearestTheirDirection) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.what);
    PlaySession session(0);
    session.scene().SetScreenSize(GetParam());
    // The camera frames the board for the screen's shape.
    for (int frame = 0; frame < 3; ++frame) session.scene().Frame(KeyPlayer::kFrame);
    KeyPlayer keys(session);
    for (GameKey key : c.keys) EXPECT_TRUE(keys.Press(key));
    EXPECT_EQ(keys.cursor().Cell(), c.cell);
  }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, KeyCursorSteps,
                         ::testing::Values(glm::vec2(1080.0f, 1920.0f),
                                           glm::vec2(1920.0f, 1080.0f)));

TEST(KeyWin, TheFirstLevelIsWonByTwoDownSpace) {
  PlaySession session(0);
  KeyPlayer keys(session);
  EXPECT_TRUE(keys.Press(GameKey::Path));
  EXPECT_TRUE(keys.Press(GameKey::Down));
  EXPECT_EQ(session.level().MovesText(), "");
  EXPECT_TRUE(keys.Press(GameKey::Choose));
  EXPECT_EQ(session.level().MovesText(), "path>37");
  EXPECT_TRUE(keys.RunUntil([&] { return session.LevelEnded(); }, 1.0f));
}

TEST_F(KeyBoard, TheCursorShowsOnceAKeyIsUsedAndTheHeldIslandFollowsIt) {
  const Object& ring = *scene().Find("BoardCursor");
  Frames(2);
  EXPECT_FALSE(ring.Shown()) << "the cursor shows before any key";
  keys.Press(GameKey::Left);
  EXPECT_TRUE(ring.Shown());
  keys.Press(GameKey::Path);
  const Island* held = Cursor().Held();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->type, rules::IslandType::Path);
  keys.Press(GameKey::Down);
  ASSERT_EQ(Cursor().Cell(), 26);
  Frames(1);
  const glm::vec3 cell = scene()
                             .FindSingle<HexGrid>()
                             ->hexTiles[static_cast<size_t>(Cursor().Cell())]
                             ->object()
                             .WorldPosition();
  EXPECT_NEAR(held->object().WorldPosition().x, cell.x, 1e-4f);
  EXPECT_NEAR(held->object().WorldPosition().z, cell.z, 1e-4f);
  // The drop preview is the pointer's: the cell under the island and what it would bring.
  const DropHint& preview = *scene().FindSingle<DropHint>();
  EXPECT_TRUE(preview.pending().has_value());
  EXPECT_EQ(preview.target(), scene().FindSingle<HexGrid>()->hexTiles[26].get());
  EXPECT_EQ(ring.WorldPosition().x, cell.x);
}

TEST_F(KeyBoard, EscapePutsAHeldIslandBackWithNoMove) {
  const int before = PathPalette().remaining;
  keys.Press(GameKey::Path);
  EXPECT_EQ(PathPalette().remaining, before - 1);
  EXPECT_TRUE(keys.Press(GameKey::Escape));
  EXPECT_EQ(Cursor().Held(), nullptr);
  EXPECT_EQ(Game().Open(), MenuScreen::None) << "Escape put the island back and opened no menu";
  Frames(60);
  EXPECT_EQ(PathPalette().remaining, before) << "the island did not go back to its palette";
  EXPECT_EQ(Level().session().MovesText(), "");

  // A placed island taken up and carried elsewhere goes back to its own cell.
  Play("path>26");
  ASSERT_NO_FATAL_FAILURE(keys.WalkTo(26));
  keys.Press(GameKey::Choose);
  ASSERT_NE(Cursor().Held(), nullptr);
  EXPECT_EQ(IslandOn(26), nullptr) << "the island was not lifted off its cell";
  keys.Press(GameKey::Down);
  keys.Press(GameKey::Escape);
  Frames(30);
  EXPECT_NE(IslandOn(26), nullptr);
  EXPECT_EQ(Level().session().MovesText(), "path>26");
  // With nothing held Escape keeps its meaning.
  keys.Press(GameKey::Escape);
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
}

TEST_F(KeyBoard, SpaceMovesAPlacedIslandAndDeleteSendsItBack) {
  Play("path>26");
  const int before = PathPalette().remaining;
  ASSERT_NO_FATAL_FAILURE(keys.WalkTo(26));
  keys.Press(GameKey::Choose);
  keys.Press(GameKey::Down);
  keys.Press(GameKey::Choose);
  EXPECT_EQ(Level().session().MovesText(), "path>26;26>27");
  Frames(30);
  EXPECT_NE(IslandOn(27), nullptr);

  // Delete with nothing held takes the island under the cursor back to its palette.
  keys.Press(GameKey::SendBack);
  Frames(60);
  EXPECT_EQ(Level().session().MovesText(), "path>26;26>27;27>palette");
  EXPECT_EQ(IslandOn(27), nullptr);
  EXPECT_EQ(PathPalette().remaining, before + 1);
  EXPECT_TRUE(Level().CanUndo()) << "the keys' moves undo as drags do";
}

TEST_F(KeyBoard, ALockedIslandOrAnEmptyCellIsNotTaken) {
  // The city stands locked under the cursor at the start.
  ASSERT_NE(IslandOn(36), nullptr);
  ASSERT_TRUE(IslandOn(36)->locked);
  EXPECT_TRUE(Cursor().Choose()) << "a locked island answers the press, as to a finger";
  EXPECT_EQ(Cursor().Held(), nullptr);
  EXPECT_NE(IslandOn(36), nullptr);
  keys.Press(GameKey::Down);
  ASSERT_EQ(IslandOn(37), nullptr);
  EXPECT_FALSE(Cursor().Choose());
  EXPECT_EQ(Cursor().Held(), nullptr);
  EXPECT_EQ(Level().session().MovesText(), "");
}

// A drop over a taken cell lands where a pointer's drop there lands.
TEST(KeyDrops, ADropOnATakenCellLandsAsThePointersDoes) {
  // The city, a locked river and locked rocks.
  for (const char* move : {"path>36", "path>28", "path>38"}) {
    SCOPED_TRACE(move);
    PlaySession byPointer(3);
    byPointer.Play(ParseMoves(move));
    PlaySession byKeys(3);
    KeyPlayer keys(byKeys);
    const rules::Move parsed = ParseMoves(move).front();
    keys.Press(static_cast<GameKey>(static_cast<size_t>(GameKey::Forest) + *parsed.palette));
    ASSERT_NO_FATAL_FAILURE(keys.WalkTo(*parsed.to));
    keys.Press(GameKey::Choose);
    EXPECT_EQ(byKeys.level().MovesText(), byPointer.level().MovesText());
  }
}

}  // namespace
}  // namespace tl
