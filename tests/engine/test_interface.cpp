/*
 * Checks how anchored rectangles in an interface tree become pixel rectangles, and how buttons and
 * panels use them to decide whether they take the pointer. The layout tests set anchor, pivot,
 * offset and size, then ask for the result at screen sizes passed in directly. The button tests
 * also go through the scene's own pointer, for which the fixture sets the screen size beforehand
 * and runs a frame after each event. GoogleTest builds a fresh fixture per test, so trees and
 * click counts do not carry over.
 */
#include "engine/interface.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// The trace adds the rectangle's name to a failure, since the mismatch itself is reported from
// inside this helper.
void ExpectRect(const PixelRect& actual, const PixelRect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.w, expected.w);
  EXPECT_FLOAT_EQ(actual.h, expected.h);
}

// Anchor and pivot are fractions, of the parent's area and of the rectangle itself, with 0, 0 at
// the top left; offset and size are reference units that get scaled.
UiRect& AddRect(Object& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset,
                glm::vec2 size) {
  UiRect& rect = object.Add<UiRect>();
  rect.anchor = anchor;
  rect.pivot = pivot;
  rect.offset = offset;
  rect.size = size;
  return rect;
}

// An interface tree laid out for a 1080x1920 portrait reference: a banner at the top, a button in
// the bottom-right corner, a centred panel with a child in its top-left corner and a child
// filling it.
class InterfaceLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& ui = scene.Create("Interface");
    canvas = &ui.Add<UiCanvas>();
    banner = &AddRect(scene.Create("Banner", &ui), {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {600, 120});
    corner = &AddRect(scene.Create("Corner", &ui), {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    Object& panelObject = scene.Create("Panel", &ui);
    panel = &AddRect(panelObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    // A plain object between the panel and its child: the child still lies in the panel.
    Object& group = scene.Create("Group", &panelObject);
    inner = &AddRect(scene.Create("Inner", &group), {0, 0}, {0, 0}, {10, 10}, {100, 50});
    // Anchor, pivot and size stay at their defaults, because a filling rectangle takes the
    // parent's area; the test expects it to equal the panel.
    fill = &scene.Create("Fill", &panelObject).Add<UiRect>();
    fill->fillParent = true;
  }

  Scene scene;
  UiCanvas* canvas = nullptr;
  UiRect* banner = nullptr;
  UiRect* corner = nullptr;
  UiRect* panel = nullptr;
  UiRect* inner = nullptr;
  UiRect* fill = nullptr;
};

TEST_F(InterfaceLayoutTest, AnchorsFitPortraitPhonesAndLandscapeWindows) {
  struct Case {
    const char* name;
    glm::vec2 screen;
    UiScaleRule rule;
    float scale;
    PixelRect banner, corner, panel, inner;
  };
  // The left and top edges are anchor times parent size, plus scaled offset, minus pivot times
  // scaled size. Landscape under Fit takes the smaller of 1920/1080 and 1080/1920, which is
  // 0.5625, so the banner's x is 960 - 0.5 * 337.5 = 791.25. Matching height gives 2520/1920 =
  // 1.3125, and the corner's x becomes 1080 - 26.25 - 262.5 = 791.25.
  const Case cases[] = {
      {"9:16 portrait",
       {1080, 1920},
       UiScaleRule::Fit,
       1.0f,
       {240, 40, 600, 120},
       {860, 1800, 200, 100},
       {140, 660, 800, 600},
       {150, 670, 100, 50}},
      {"9:21 portrait",
       {1080, 2520},
       UiScaleRule::Fit,
       1.0f,
       {240, 40, 600, 120},
       {860, 2400, 200, 100},
       {140, 960, 800, 600},
       {150, 970, 100, 50}},
      {"16:9 landscape",
       {1920, 1080},
       UiScaleRule::Fit,
       0.5625f,
       {791.25f, 22.5f, 337.5f, 67.5f},
       {1796.25f, 1012.5f, 112.5f, 56.25f},
       {735, 371.25f, 450, 337.5f},
       {740.625f, 376.875f, 56.25f, 28.125f}},
      {"9:21 matching height",
       {1080, 2520},
       UiScaleRule::Height,
       1.3125f,
       {146.25f, 52.5f, 787.5f, 157.5f},
       {791.25f, 2362.5f, 262.5f, 131.25f},
       {15, 866.25f, 1050, 787.5f},
       {28.125f, 879.375f, 131.25f, 65.625f}},
      {"half-size portrait matching width",
       {540, 1200},
       UiScaleRule::Width,
       0.5f,
       {120, 20, 300, 60},
       {430, 1140, 100, 50},
       {70, 450, 400, 300},
       {75, 455, 50, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same tree is measured in each case, so a changed rule or screen size must show at once,
    // with no stale layout kept.
    canvas->rule = c.rule;
    EXPECT_FLOAT_EQ(banner->Scale(c.screen), c.scale);
    ExpectRect(banner->ScreenRect(c.screen), c.banner, "banner");
    ExpectRect(corner->ScreenRect(c.screen), c.corner, "corner");
    ExpectRect(panel->ScreenRect(c.screen), c.panel, "panel");
    ExpectRect(inner->ScreenRect(c.screen), c.inner, "inner");
    ExpectRect(fill->ScreenRect(c.screen), c.panel, "fill");
  }
}

TEST(InterfaceLayout, WithoutCanvasFitsTheDefaultReference) {
  Scene scene;
  // With no canvas above it the rectangle still scales by 1080/1920 = 0.5625, so 100 becomes 56.25
  // and 200 becomes 112.5.
  UiRect& rect = AddRect(scene.Create("Lone"), {0, 0}, {0, 0}, {100, 100}, {200, 200});
  ExpectRect(rect.ScreenRect({1920, 1080}), {56.25f, 56.25f, 112.5f, 112.5f}, "lone");
}

// A button in the bottom-right corner at 860..1060 x 1800..1900 on a 1080x1920 screen.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.SetScreenSize(screen);
    Object& ui = scene.Create("Interface");
    ui.Add<UiCanvas>();
    buttonObject = &scene.Create("Button", &ui);
    AddRect(*buttonObject, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    button = &buttonObject->Add<UiButton>();
    // The handler captures the fixture, which holds the scene and so outlives the button.
    button->onClick = [this] { ++clicks; };
  }
  void Click(glm::vec2 down, glm::vec2 up) {
    scene.PointerDown(down);
    scene.Frame(0.02f);
    scene.PointerUp(up);
    scene.Frame(0.02f);
  }

  glm::vec2 screen{1080, 1920};
  Scene scene;
  Object* buttonObject = nullptr;
  UiButton* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, CatchesThePointerOnlyInsideWhileShown) {
  struct Case {
    glm::vec2 point;
    bool shown;
    bool expected;
  };
  const Case cases[] = {
      {{900, 1850}, true, true},   {{860, 1800}, true, true},   // top-left edge belongs
      {{1060, 1850}, true, false}, {{900, 1900}, true, false},  // right and bottom do not
      {{850, 1850}, true, false},  {{540, 960}, true, false},   //
      {{900, 1850}, false, false},
  };
  for (const auto& c : cases) {
    buttonObject->Show(c.shown);
    EXPECT_EQ(button->CatchesPointer(c.point, screen), c.expected)
        << c.point.x << "," << c.point.y << " shown " << c.shown;
  }
  // The last case left the button hidden; showing it again makes the parent the sole reason for
  // the refusal below.
  buttonObject->Show();
  buttonObject->parent()->Hide();  // a hidden parent hides the button
  EXPECT_FALSE(button->CatchesPointer({900, 1850}, screen));
}

// The count is cumulative: after the first click it must stay at 1 while a drag off, a press
// elsewhere and a hidden button are tried.
TEST_F(ButtonTest, ClicksOnAReleaseInsideThroughTheScenePointer) {
  Click({900, 1850}, {950, 1880});
  EXPECT_EQ(clicks, 1);
  Click({900, 1850}, {500, 500});  // dragged off before release
  EXPECT_EQ(clicks, 1);
  Click({500, 500}, {900, 1850});  // pressed elsewhere
  EXPECT_EQ(clicks, 1);
  buttonObject->Hide();
  Click({900, 1850}, {900, 1850});
  EXPECT_EQ(clicks, 1);
}

TEST(UiPanel, TakesThePointerOnlyWhenItBlocks) {
  Scene scene;
  Object& object = scene.Create("Panel");
  // No parent rectangle exists here, so filling the parent means covering the screen, and 10, 10
  // lies inside.
  object.Add<UiRect>().fillParent = true;
  UiPanel& panel = object.Add<UiPanel>();
  EXPECT_FALSE(panel.CatchesPointer({10, 10}, {1080, 1920}));
  panel.blocksPointer = true;
  EXPECT_TRUE(panel.CatchesPointer({10, 10}, {1080, 1920}));
  object.Hide();
  EXPECT_FALSE(panel.CatchesPointer({10, 10}, {1080, 1920}));
}

}  // namespace
}  // namespace tl
