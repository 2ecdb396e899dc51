/*
 * Checks how SpriteImages serves pictures by name: hexagons it knows itself, pictures registered
 * as functions, and one shared fallback for names it cannot serve. The fallback is recognised by
 * its address, not its look, and alpha is read at relative positions so the hexagon checks hold at
 * any picture size.
 */
#include <gtest/gtest.h>

#include "render/sprite_images.h"

namespace tl {
namespace {

// Maps u and v from 0 to 1 onto the first to the last pixel, rounding down; values outside that
// range name no pixel.
int AlphaAt(const Image& image, float u, float v) {
  int x = static_cast<int>(u * (image.width - 1));
  int y = static_cast<int>(v * (image.height - 1));
  return image.At(x, y).a;
}

TEST(SpriteImagesTest, HexPicturesFitAFlatToppedCell) {
  SpriteImages images;
  const Image& ring = images.Get("cell_outline");
  const Image& filled = images.Get("cell_filled");
  for (const Image* image : {&ring, &filled}) {
    // Two wide by the square root of three high, like the cell.
    EXPECT_NEAR(static_cast<float>(image->height) / image->width, 0.866f, 0.01f);
    EXPECT_EQ(AlphaAt(*image, 0.0f, 0.0f), 0) << "outside the hexagon's corner";
    // The slanted edge runs from a quarter along the top to halfway down the left side, so at v =
    // 0.05 the hexagon only starts near u = 0.225.
    EXPECT_EQ(AlphaAt(*image, 0.1f, 0.05f), 0) << "outside a slanted edge";
    EXPECT_GT(AlphaAt(*image, 0.5f, 0.01f), 200) << "on the top edge";
    EXPECT_GT(AlphaAt(*image, 0.01f, 0.5f), 100) << "at the left corner";
  }
  EXPECT_EQ(AlphaAt(ring, 0.5f, 0.5f), 0) << "a ring is open inside";
  EXPECT_NEAR(AlphaAt(filled, 0.5f, 0.5f), 0.45f * 255, 2) << "a filled hex is translucent";
  for (uint8_t channel : {ring.At(ring.width / 2, 1).r, ring.At(ring.width / 2, 1).g})
    EXPECT_EQ(channel, 255) << "white, so the sprite colour tints it";
}

TEST(SpriteImagesTest, UnknownNamesAndEmptyPicturesFallBack) {
  SpriteImages images;
  EXPECT_FALSE(images.Has("no_such_picture"));
  EXPECT_EQ(&images.Get("no_such_picture"), &images.Fallback());
  const Image& fallback = images.Fallback();
  EXPECT_GT(AlphaAt(fallback, 0.5f, 0.5f), 250);
  EXPECT_EQ(AlphaAt(fallback, 0.0f, 0.0f), 0) << "rounded corners";

  // The name is registered, but its function returns an empty picture, so Get still answers with
  // the fallback.
  images.RegisterSprite("broken", [] { return Image(); });
  EXPECT_EQ(&images.Get("broken"), &images.Fallback());
}

TEST(SpriteImagesTest, RegisteredPicturesAreMadeOnceAndCanBeReplaced) {
  SpriteImages images;
  int made = 0;
  images.RegisterSprite("icon_test", [&made] {
    ++made;
    Image image(2, 2);
    image.Set(0, 0, {10, 20, 30, 255});
    return image;
  });
  EXPECT_TRUE(images.Has("icon_test"));
  EXPECT_EQ(images.Get("icon_test").At(0, 0), glm::u8vec4(10, 20, 30, 255));
  images.Get("icon_test");
  EXPECT_EQ(made, 1);

  // Registering the name again must also drop the picture already made by the first function.
  images.RegisterSprite("icon_test", [] {
    Image image(1, 1);
    image.Set(0, 0, {1, 2, 3, 4});
    return image;
  });
  EXPECT_EQ(images.Get("icon_test").At(0, 0), glm::u8vec4(1, 2, 3, 4));
}

}  // namespace
}  // namespace tl
