/*
 * Checks HalveImage, the step from one mipmap level to the next: first the sizes, then the
 * averaged pixel values.
 */
#include <gtest/gtest.h>

#include "render/image.h"
#include "render/sprite_textures.h"

namespace tl {
namespace {

TEST(MipmapTest, EachLevelHalvesTheSizeDownToOnePixel) {
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Sizes halve rounding down but stop at 1: 55 becomes 27, and 5x1 becomes 2x1, not 2x0.
  const Case cases[] = {{256, 222, 128, 111}, {111, 55, 55, 27}, {5, 1, 2, 1}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    Image half = HalveImage(Image(c.width, c.height));
    EXPECT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
    EXPECT_EQ(half.pixels.size(), static_cast<size_t>(c.halfWidth) * c.halfHeight * 4);
  }
}

TEST(MipmapTest, PixelsAreTheRoundedMeanOfTheFourTheyCover) {
  Image image(4, 2);
  image.Set(0, 0, {0, 0, 0, 0});
  image.Set(1, 0, {255, 0, 10, 255});
  image.Set(0, 1, {255, 0, 10, 255});
  image.Set(1, 1, {255, 255, 11, 255});
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) image.Set(x, y, {40, 80, 120, 200});
  Image half = HalveImage(image);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // Red is 765 / 4 = 191.25, green 255 / 4 = 63.75 and blue 31 / 4 = 7.75; cutting off the
  // fraction would give 63 and 7. The transparent pixel's colour weighs as much as the others.
  EXPECT_EQ(half.At(0, 0), glm::u8vec4(191, 64, 8, 191));
  EXPECT_EQ(half.At(1, 0), glm::u8vec4(40, 80, 120, 200));
}

}  // namespace
}  // namespace tl
