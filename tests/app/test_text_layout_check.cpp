// The layout check itself, on small interfaces built to hold one fault each: it must name each
// fault, and nothing on a sound layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "tests/app/text_layout_check.h"

namespace tl {
namespace {

// A canvas on a 1080 x 1920 screen, drawn at one screen pixel per reference pixel.
class LayoutCheck : public ::testing::Test {
 protected:
  LayoutCheck() {
    scene.SetScreenSize({1080.0f, 1920.0f});
    canvas.Add<UiCanvas>();
  }
  // A text named `name` on `parent` in a box of `size` whose centre stands `at` from the parent's
  // top left corner.
  Object& AddText(Object& parent, const std::string& name, const std::string& text, glm::vec2 at,
                  glm::vec2 size, float fontSize = 48.0f) {
    Object& object = scene.Create(name, &parent);
    UiRect& rect = object.Add<UiRect>();
    rect.anchor = glm::vec2(0.0f);
    rect.offset = at;
    rect.size = size;
    UiText& label = object.Add<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.wrap = false;
    return object;
  }
  std::vector<std::string> Faults() { return CheckTextLayout(scene, "here").faults; }
  // True when one fault names `text` and says `what`.
  bool Says(const std::string& text, const std::string& what) {
    for (const std::string& fault : Faults())
      if (fault.find(text) != std::string::npos && fault.find(what) != std::string::npos)
        return true;
    return false;
  }

  Scene scene;
  Object& canvas = scene.Create("Canvas");
};

TEST_F(LayoutCheck, ASoundLayoutHasNoFaults) {
  AddText(canvas, "Top", "Level 1 of 50", {540.0f, 100.0f}, {600.0f, 100.0f});
  AddText(canvas, "Below", "Hint", {540.0f, 300.0f}, {600.0f, 100.0f});
  EXPECT_EQ(Faults(), std::vector<std::string>{});
  EXPECT_EQ(CheckTextLayout(scene, "here").texts, 2);
}

TEST_F(LayoutCheck, NamesTextsThatOverlap) {
  AddText(canvas, "First", "Level 1 of 50", {540.0f, 100.0f}, {600.0f, 100.0f});
  AddText(canvas, "Second", "Level 2 of 50", {560.0f, 120.0f}, {600.0f, 100.0f});
  EXPECT_TRUE(Says("Canvas/First", "overlaps Canvas/Second"));
}

TEST_F(LayoutCheck, NamesATextTooWideForItsBox) {
  AddText(canvas, "Wide", "A sentence far too long for its small box", {540.0f, 200.0f},
          {200.0f, 100.0f});
  EXPECT_TRUE(Says("Canvas/Wide", "leaves its box"));
}

TEST_F(LayoutCheck, NamesALabelLeavingItsButton) {
  Object& button = scene.Create("Button", &canvas);
  UiRect& rect = button.Add<UiRect>();
  rect.anchor = glm::vec2(0.0f);
  rect.offset = {540.0f, 400.0f};
  rect.size = {160.0f, 120.0f};
  button.Add<UiButton>();
  AddText(button, "Label", "Enter a code", {80.0f, 60.0f}, {600.0f, 100.0f});
  EXPECT_TRUE(Says("Canvas/Button/Label", "leaves Canvas/Button"));
}

TEST_F(LayoutCheck, NamesATextOffTheScreen) {
  AddText(canvas, "Edge", "Level 1 of 50", {1050.0f, 100.0f}, {600.0f, 100.0f});
  EXPECT_TRUE(Says("Canvas/Edge", "leaves the screen"));
}

// A menu's shade covers the game's own texts, so they are not matched with the menu's, while the
// menu's own texts still are with one another.
TEST_F(LayoutCheck, AMenusTextsAreMatchedOnlyWithEachOther) {
  AddText(canvas, "Game", "Level 1 of 50", {540.0f, 100.0f}, {600.0f, 100.0f});
  Object& menu = scene.Create("Menu", &canvas);
  menu.Add<UiRect>().fillParent = true;
  AddText(menu, "Title", "Settings", {540.0f, 100.0f}, {600.0f, 100.0f});
  EXPECT_EQ(Faults(), std::vector<std::string>{});
  AddText(menu, "Row", "Music", {540.0f, 110.0f}, {600.0f, 100.0f});
  EXPECT_TRUE(Says("Canvas/Menu/Title", "overlaps Canvas/Menu/Row"));
  EXPECT_FALSE(Says("Canvas/Game", "overlaps"));
}

// A hidden text is not drawn, so it is not checked.
TEST_F(LayoutCheck, HiddenTextsAreLeftOut) {
  AddText(canvas, "Edge", "Level 1 of 50", {1050.0f, 100.0f}, {600.0f, 100.0f}).Hide();
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// At a larger text size a text grows as far as its box holds it, and the check follows it.
TEST_F(LayoutCheck, ALargerTextSizeGrowsTextsAsFarAsTheirBoxes) {
  AddText(canvas, "Roomy", "OK", {540.0f, 100.0f}, {600.0f, 200.0f});
  AddText(canvas, "Tight", "Level 1 of 50", {540.0f, 400.0f}, {330.0f, 100.0f});
  canvas.Get<UiCanvas>()->textScale = 1.5f;
  const TextLayoutReport report = CheckTextLayout(scene, "here");
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  EXPECT_EQ(report.texts, 2);
  EXPECT_EQ(report.fullSize, 1) << "the tight one is held to its box";
}

}  // namespace
}  // namespace tl
