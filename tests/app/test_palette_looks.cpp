// A palette's looks on the real game screen as its stock is spent and given back: an empty
// palette's icon is faded, its counter reading 0, and an undo or an island sent back restores it.
#include <gtest/gtest.h>

#include <string>

#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

// The fixture's level holds three paths in stock, and rivers enough to stay full throughout.
class PaletteLooks : public MenuFixture {
 protected:
  // The icon drawn over the palette slot of `type` ("path").
  const SpriteDisplay& Icon(const std::string& type) {
    const Object* sign = scene().Find("PaletteGrid/" + type + "/Sign");
    EXPECT_NE(sign, nullptr) << type;
    return *sign->Get<SpriteDisplay>();
  }
  // The count on the badge of the palette slot of `type`.
  std::string Count(const std::string& type) {
    const Object* counter = scene().Find("PaletteGrid/" + type + "/Palette/CountBadge/Counter");
    EXPECT_NE(counter, nullptr) << type;
    return counter->Get<Text3D>()->text;
  }
  // True when the icon of `type` is drawn as one with islands to take: as strongly as the river
  // palette's, which never runs out here.
  bool LooksStocked(const std::string& type) { return Icon(type).colour == Icon("river").colour; }
};

TEST_F(PaletteLooks, AnEmptyPaletteFadesUntilItHasStockAgain) {
  ASSERT_EQ(Count("path"), "3");
  EXPECT_TRUE(LooksStocked("path"));
  const glm::vec4 stocked = Icon("path").colour;

  ASSERT_NO_FATAL_FAILURE(Play("path>26;path>37"));
  EXPECT_EQ(Count("path"), "1");
  EXPECT_TRUE(LooksStocked("path")) << "the last island still waits to be taken";

  ASSERT_NO_FATAL_FAILURE(Play("path>47"));
  EXPECT_EQ(Count("path"), "0");
  const glm::vec4 empty = Icon("path").colour;
  EXPECT_LT(empty.a, stocked.a) << "an empty palette's icon shows the board through it";
  EXPECT_LT(empty.r + empty.g + empty.b, stocked.r + stocked.g + stocked.b);
  EXPECT_EQ(Icon("river").colour, stocked) << "the other palettes keep their looks";

  // The pause menu's undo gives the island back to its palette at once; redo takes it again.
  Tap("PauseButton");
  Tap("PauseMenu/Card/Undo");
  EXPECT_EQ(Count("path"), "1");
  EXPECT_TRUE(LooksStocked("path"));
  Tap("PauseMenu/Card/Redo");
  EXPECT_EQ(Count("path"), "0");
  EXPECT_EQ(Icon("path").colour, empty);
  Tap("PauseMenu/Card/Resume");

  // An island dragged off the board back to its palette restores it as well, once it is home.
  ASSERT_NO_FATAL_FAILURE(Play("37>palette"));
  EXPECT_EQ(Count("path"), "1");
  EXPECT_TRUE(LooksStocked("path"));
}

}  // namespace
}  // namespace tl
