/*
 * Checks a single HexTile on a bare object, without a grid: the picture and line used to highlight
 * it, its path-search values and the sum of two tiles. Pictures go to a sprite display found by
 * searching the cell and its children, while line changes stay on the cell's own LineDisplay. The
 * two sprites have different names, so a test can tell from the display's sprite which setter ran
 * last.
 */
#include <gtest/gtest.h>

#include "board/hex_tile.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

class HighlightingTest : public testing::Test {
 protected:
  HighlightingTest() : cell_(scene_.Create("0,0")), tile_(cell_.Add<HexTile>()) {
    tile_.outlineSprite = Sprite{"outline"};
    tile_.filledSprite = Sprite{"filled"};
  }

  // Must stay declared before the two references below: members are initialised in declaration
  // order, and both are made from the scene.
  Scene scene_;
  Object& cell_;
  HexTile& tile_;
};

TEST_F(HighlightingTest, FilledThenOutlineShowsTheOutline) {
  auto& display = cell_.Add<SpriteDisplay>();
  tile_.SetFilled();
  EXPECT_EQ(display.sprite.name, "filled");
  // Repeating a call keeps the same picture; the setters do not toggle.
  tile_.SetFilled();
  EXPECT_EQ(display.sprite.name, "filled");
  tile_.SetOutline();
  EXPECT_EQ(display.sprite.name, "outline");
  tile_.SetOutline();
  EXPECT_EQ(display.sprite.name, "outline");
}

// The search tries the cell itself, then goes depth first through the children and skips hidden
// ones. The nested Picture therefore wins over Later, although Later is nearer to the cell.
TEST_F(HighlightingTest, PictureGoesToTheFirstShownSpriteDisplay) {
  Object& hidden = scene_.Create("Hidden", &cell_);
  auto& hiddenDisplay = hidden.Add<SpriteDisplay>();
  hidden.Hide();
  Object& holder = scene_.Create("Holder", &cell_);
  Object& picture = scene_.Create("Picture", &holder);
  auto& shownDisplay = picture.Add<SpriteDisplay>();
  Object& later = scene_.Create("Later", &cell_);
  auto& laterDisplay = later.Add<SpriteDisplay>();

  tile_.SetFilled();
  EXPECT_EQ(shownDisplay.sprite.name, "filled");
  EXPECT_EQ(hiddenDisplay.sprite.name, "");
  EXPECT_EQ(laterDisplay.sprite.name, "");

  // Added last but found first, because the cell's own display comes before those of its children.
  // The child keeps its old picture, as nothing resets a display that is no longer chosen.
  auto& own = cell_.Add<SpriteDisplay>();
  tile_.SetOutline();
  EXPECT_EQ(own.sprite.name, "outline");
  EXPECT_EQ(shownDisplay.sprite.name, "filled");
}

TEST_F(HighlightingTest, HiddenCellOrNoDisplayTakesNoPicture) {
  EXPECT_EQ(tile_.FindSpriteDisplay(), nullptr);
  tile_.SetFilled();  // nothing to change, and no failure
  Object& picture = scene_.Create("Picture", &cell_);
  auto& display = picture.Add<SpriteDisplay>();
  // Hiding the cell rules out its children too, even though the picture itself was not hidden.
  cell_.Hide();
  tile_.SetFilled();
  EXPECT_EQ(display.sprite.name, "");
  cell_.Show();
  tile_.SetFilled();
  EXPECT_EQ(display.sprite.name, "filled");
}

TEST_F(HighlightingTest, LineSettersChangeTheTilesOwnLine) {
  auto& line = cell_.Add<LineDisplay>();
  const glm::vec4 halfRed(1.0f, 0.0f, 0.0f, 0.5f);
  // One value sets both ends; two values set the start and then the end. The widths work the same
  // way.
  tile_.LineColour(halfRed);
  EXPECT_EQ(line.startColour, halfRed);
  EXPECT_EQ(line.endColour, halfRed);

  const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
  const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
  tile_.LineColour(green, blue);
  EXPECT_EQ(line.startColour, green);
  EXPECT_EQ(line.endColour, blue);

  tile_.LineWidth(0.3f);
  EXPECT_EQ(line.startWidth, 0.3f);
  EXPECT_EQ(line.endWidth, 0.3f);
  tile_.LineWidth(0.05f, 0.2f);
  EXPECT_EQ(line.startWidth, 0.05f);
  EXPECT_EQ(line.endWidth, 0.2f);
}

TEST_F(HighlightingTest, LineSettersIgnoreLinesOfChildren) {
  Object& child = scene_.Create("Child", &cell_);
  auto& line = child.Add<LineDisplay>();
  // A copy, so it keeps the values from before the setters run. The cell has no line of its own
  // here, so the calls must also pass without one.
  const LineDisplay before = line;
  tile_.LineColour(glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  tile_.LineColour(glm::vec4(1.0f), glm::vec4(0.5f));
  tile_.LineWidth(2.0f);
  tile_.LineWidth(2.0f, 3.0f);
  EXPECT_EQ(line.startColour, before.startColour);
  EXPECT_EQ(line.endColour, before.endColour);
  EXPECT_EQ(line.startWidth, before.startWidth);
  EXPECT_EQ(line.endWidth, before.endWidth);
}

TEST_F(HighlightingTest, PathCostsStartAtZeroAndFCostFollows) {
  EXPECT_EQ(tile_.MoveCost(), 0);
  EXPECT_EQ(tile_.GCost(), 0);
  EXPECT_EQ(tile_.HCost(), 0);
  EXPECT_EQ(tile_.FCost(), 0);
  EXPECT_EQ(tile_.Parent(), nullptr);

  tile_.SetGCost(4);
  tile_.SetHCost(7);
  // The total is worked out from the current parts, 4 + 7 = 11, and follows a change to one of
  // them: 4 + 2 = 6.
  EXPECT_EQ(tile_.FCost(), 11);
  tile_.SetHCost(2);
  EXPECT_EQ(tile_.FCost(), 6);
  tile_.SetMoveCost(3);
  EXPECT_EQ(tile_.MoveCost(), 3);
}

TEST_F(HighlightingTest, ParentReadsEmptyOnceRemoved) {
  Object& other = scene_.Create("1,0");
  HexTile& parent = other.Add<HexTile>();
  tile_.SetParent(&parent);
  EXPECT_EQ(tile_.Parent(), &parent);
  scene_.RemoveNow(other);
  // The tile does not keep its parent alive and reads null instead of a dangling pointer, so a
  // search must allow for a parent that has vanished.
  EXPECT_EQ(tile_.Parent(), nullptr);
  tile_.SetParent(nullptr);
  EXPECT_EQ(tile_.Parent(), nullptr);
}

TEST_F(HighlightingTest, AddingTilesGivesAFreeStandingRecord) {
  tile_.index = CubeIndex(1, -1, 0);
  tile_.qC = 1;
  tile_.rC = -1;
  tile_.production = 2;
  tile_.SetGCost(5);
  Object& other = scene_.Create("0,1");
  HexTile& two = other.Add<HexTile>();
  two.index = CubeIndex(0, 1, -1);
  two.qC = 0;
  two.rC = 1;

  // Adds the indices alone and leaves the other fields at their defaults: no costs, parent, island
  // or sprites.
  const HexTile sum = tile_ + two;
  EXPECT_EQ(sum.index, CubeIndex(1, 0, -1));
  // The telling check of the axial pair: adding would give 1 + 0 = 1 here, whereas the r values -1
  // and 1 cancel to 0 either way.
  EXPECT_EQ(sum.qC, 0);
  EXPECT_EQ(sum.rC, 0);
  EXPECT_EQ(sum.production, 0);
  EXPECT_EQ(sum.GCost(), 0);
  EXPECT_EQ(sum.Parent(), nullptr);
  EXPECT_TRUE(sum.island.weak().expired());
  EXPECT_EQ(sum.outlineSprite.name, "");
  EXPECT_EQ(sum.filledSprite.name, "");

  // The operands are left unchanged, and the tile still belongs to its cell.
  EXPECT_EQ(tile_.index, CubeIndex(1, -1, 0));
  EXPECT_EQ(tile_.qC, 1);
  EXPECT_EQ(two.index, CubeIndex(0, 1, -1));
  EXPECT_EQ(&tile_.object(), &cell_);
}

}  // namespace
}  // namespace tl
