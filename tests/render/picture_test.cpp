#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/app_icon.h"
#include "render/picture_canvas.h"
#include "render/picture_icons.h"
#include "render/picture_tutorials.h"
#include "render/sprite_images.h"
#include "rules/island_types.h"

namespace tl {
namespace {

using pictures::Canvas;
using pictures::Frame;

// The dark line the icons are outlined with.
bool IsInk(glm::u8vec4 p) {
  return p.a > 200 && std::abs(p.r - 38) < 24 && std::abs(p.g - 50) < 24 && std::abs(p.b - 62) < 24;
}

// Which pixels of a picture are drawn in the outline colour: the shapes' edges, whatever their
// fill colours.
std::vector<uint8_t> InkMask(const Image& image) {
  std::vector<uint8_t> mask;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) mask.push_back(IsInk(image.At(x, y)) ? 1 : 0);
  return mask;
}

// The share of pixels that are ink in exactly one of two masks of the same size.
float MaskDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return static_cast<float>(differ) / static_cast<float>(a.size());
}

std::vector<std::string> ContentPictureNames() {
  std::vector<std::string> names;
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes) names.emplace_back(info.icon);
  for (const char* sign : {"icon_locked", "icon_no", "icon_no_road", "icon_tick"})
    names.push_back(sign);
  names.push_back("counter_badge");
  for (int n = 0; n < 10; ++n) names.push_back("tutorial_" + std::to_string(n));
  return names;
}

TEST(PictureTest, EveryPictureTheGameNamesIsDrawn) {
  SpriteImages images;
  EXPECT_EQ(rules::kIslandTypes.size(), 11u);
  for (const std::string& name : ContentPictureNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(images.Has(name));
    const Image& image = images.Get(name);
    ASSERT_NE(&image, &images.Fallback());
    // The counter badge is a plain light disc on purpose.
    if (name == "counter_badge") continue;
    // Drawn, not a plain white square: many pixels are neither white nor transparent.
    size_t coloured = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        glm::u8vec4 p = image.At(x, y);
        if (p.a > 128 && (p.r < 200 || p.g < 200 || p.b < 200)) ++coloured;
      }
    EXPECT_GT(coloured, static_cast<size_t>(image.width * image.height / 4));
  }
}

TEST(PictureTest, IconsAreSquareWithClearCornersAndAnOutline) {
  SpriteImages images;
  for (const std::string& name : ContentPictureNames()) {
    if (name.rfind("tutorial_", 0) == 0) continue;
    SCOPED_TRACE(name);
    const Image& icon = images.Get(name);
    ASSERT_EQ(icon.width, 128);
    ASSERT_EQ(icon.height, 128);
    EXPECT_EQ(icon.At(0, 0).a, 0);
    EXPECT_EQ(icon.At(127, 127).a, 0);
    EXPECT_EQ(icon.At(64, 64).a, 255);
    // Transparent pixels carry the outline colour, so filtering blends toward it, not black.
    EXPECT_TRUE(IsInk({icon.At(0, 0).r, icon.At(0, 0).g, icon.At(0, 0).b, 255}));
  }
}

TEST(PictureTest, EveryIslandIconHasItsOwnSilhouette) {
  // Told apart by shape alone: the outlines of every two icons differ over a good share of the
  // picture, so players who cannot tell the colours apart still can.
  std::vector<std::vector<uint8_t>> masks;
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    masks.push_back(InkMask(pictures::IslandIcon(info.name, 128)));
  const std::vector<uint8_t> badgeOnly = InkMask(pictures::IslandIcon("no type", 128));
  for (size_t a = 0; a < masks.size(); ++a) {
    EXPECT_GT(MaskDifference(masks[a], badgeOnly), 0.03f) << rules::kIslandTypes[a].name;
    for (size_t b = a + 1; b < masks.size(); ++b)
      EXPECT_GT(MaskDifference(masks[a], masks[b]), 0.03f)
          << rules::kIslandTypes[a].name << " and " << rules::kIslandTypes[b].name;
  }
}

TEST(PictureTest, TutorialPicturesAreOpaqueScenesOfTheirOwn) {
  std::vector<std::vector<uint8_t>> masks;
  for (int n = 0; n < pictures::kTutorialPictureCount; ++n) {
    SCOPED_TRACE(n);
    const Image picture = pictures::TutorialPicture(n);
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 480);
    EXPECT_EQ(picture.At(360, 240).a, 255);
    EXPECT_EQ(picture.At(0, 0).a, 0) << "rounded corners";
    // Island icons stand on the sea: their outlines cover part of the picture.
    masks.push_back(InkMask(picture));
    EXPECT_GT(std::count(masks.back().begin(), masks.back().end(), 1), 720 * 480 / 50);
  }
  for (size_t a = 0; a < masks.size(); ++a)
    for (size_t b = a + 1; b < masks.size(); ++b)
      EXPECT_GT(MaskDifference(masks[a], masks[b]), 0.02f) << a << " and " << b;
  EXPECT_TRUE(pictures::TutorialPicture(10).Empty());
  EXPECT_TRUE(pictures::TutorialPicture(-1).Empty());
}

TEST(PictureTest, RoundedRectanglesAreMadeFromTheirNames) {
  SpriteImages images;
  const Image& panel = images.Get("rounded_120x60_20");
  ASSERT_NE(&panel, &images.Fallback());
  ASSERT_EQ(panel.width, 120);
  ASSERT_EQ(panel.height, 60);
  EXPECT_EQ(panel.At(0, 0).a, 0) << "a rounded corner";
  EXPECT_EQ(panel.At(60, 0).a, 255) << "the straight top edge";
  EXPECT_EQ(panel.At(60, 30), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(&images.Get("rounded_120x60_20"), &panel) << "made once";
  for (const char* bad :
       {"rounded_0x60_2", "rounded_120x60", "rounded_0120x60_2", "rounded_120x60_2x",
        "rounded_4096x60_2", "rounded_-5x60_2", "rounded_120x60_-1"}) {
    EXPECT_FALSE(images.Has(bad)) << bad;
    EXPECT_EQ(&images.Get(bad), &images.Fallback()) << bad;
  }
}

TEST(PictureCanvasTest, EdgesAreAntiAliasedAndShapesCombine) {
  Canvas canvas(20, 10);
  const Frame pixels{glm::vec2(0.0f), 1.0f};
  // A box whose right edge runs through the middle of column 10.
  canvas.Fill(pixels.Box({5.25f, 5.0f}, {5.25f, 10.0f}), {1.0f, 0.0f, 0.0f, 1.0f});
  // A hole cut out of a second box.
  canvas.Fill(pictures::Subtract(pixels.Box({15.0f, 5.0f}, {4.0f, 4.0f}),
                                 pixels.Circle({15.0f, 5.0f}, 2.0f)),
              {0.0f, 0.0f, 1.0f, 0.5f});
  const Image image = canvas.Finish(glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(image.At(3, 5), glm::u8vec4(255, 0, 0, 255));
  EXPECT_NEAR(image.At(10, 5).a, 128, 2) << "half the pixel is inside";
  EXPECT_EQ(image.At(12, 5).a, 128) << "inside the second box";
  EXPECT_EQ(image.At(15, 5).a, 0) << "inside the hole";
  EXPECT_EQ(image.At(15, 5).g, 255) << "empty pixels take the matte colour";
}

// How far from the middle the badge's outline reaches, as a share of the icon's width.
float BadgeReach(const Image& icon) {
  float reach = 0.0f;
  const glm::vec2 middle(icon.width * 0.5f, icon.height * 0.5f);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      if (IsInk(icon.At(x, y)))
        reach = std::max(reach, glm::length(glm::vec2(x + 0.5f, y + 0.5f) - middle));
  return reach / static_cast<float>(icon.width);
}

// A launcher may cut a maskable icon down to the circle of four fifths of its width: the badge
// keeps inside it; the icon shown whole gives the badge more of the picture.
TEST(AppIcon, TheMaskableBadgeKeepsInsideTheSafeCircle) {
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    const float whole = BadgeReach(pictures::AppIcon(size));
    const float maskable = BadgeReach(pictures::AppIcon(size, true));
    EXPECT_LE(maskable, 0.4f);
    EXPECT_GT(whole, maskable + 0.05f);
    EXPECT_LE(whole, 0.5f);
  }
}

}  // namespace
}  // namespace tl
