#include <gtest/gtest.h>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/desktop/offscreen.h"
#include "render/renderer.h"
#include "render/sprite_textures.h"

namespace tl {
namespace {

// A screen showing a tutorial's picture over most of it and a small island icon in a corner.
void ShowPictures(Scene& scene) {
  Object& canvas = scene.Create("Canvas");
  canvas.Add<UiCanvas>();
  Object& picture = scene.Create("Picture", &canvas);
  picture.Add<UiRect>().fillParent = true;
  picture.Add<UiImage>().sprite = Sprite{"tutorial_0"};
  Object& icon = scene.Create("Icon", &canvas);
  UiRect& corner = icon.Add<UiRect>();
  corner.anchor = corner.pivot = glm::vec2(0.0f);
  corner.size = glm::vec2(100.0f);
  icon.Add<UiImage>().sprite = Sprite{"icon_path"};
}

// A long session keeps only the large pictures it still draws: a tutorial's texture goes once it
// has not been drawn for a while, a small icon's stays, and the tutorial comes back when drawn.
TEST(SpriteTextures, LargePicturesNotDrawnForAWhileAreLetGo) {
  const glm::ivec2 size(90, 160);
  OffscreenRenderer offscreen;
  Scene pictures;
  ShowPictures(pictures);
  Scene empty;
  const Image first = offscreen.RenderToImage(pictures, size);
  const size_t held = offscreen.renderer().cachedSpriteCount();
  ASSERT_GE(held, 2u);

  for (uint64_t frame = 0; frame <= SpriteTextures::kUnusedFrames; ++frame)
    offscreen.Draw(empty, size);
  EXPECT_EQ(offscreen.renderer().cachedSpriteCount(), held - 1);

  const Image again = offscreen.RenderToImage(pictures, size);
  EXPECT_EQ(offscreen.renderer().cachedSpriteCount(), held);
  EXPECT_EQ(again.pixels, first.pixels) << "the tutorial's picture was made again the same";
}

}  // namespace
}  // namespace tl
