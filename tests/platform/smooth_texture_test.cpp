#include <gtest/gtest.h>

#include "platform/desktop/offscreen.h"
#include "render/image.h"
#include "render/sprite_textures.h"

namespace tl {
namespace {

GLint ShrinkFilter(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  return filter;
}

// A smooth picture is shrunk by its nearest texel; other pictures and the fallback shared by
// every unknown name keep blending their mipmaps.
TEST(SpriteTextures, OnlySmoothPicturesAreShrunkByTheNearestTexel) {
  OffscreenRenderer context;  // makes a GL context current
  SpriteTextures textures;
  textures.RegisterSprite("dot", [] { return Image(16, 16); });
  textures.RegisterSprite("outline", [] { return Image(16, 16); });

  const GLuint dot = textures.SmoothTexture("dot");
  EXPECT_EQ(textures.Texture("dot"), dot) << "one texture for both ways of asking";
  EXPECT_EQ(ShrinkFilter(dot), GL_NEAREST);
  EXPECT_EQ(ShrinkFilter(textures.Texture("outline")), GL_LINEAR_MIPMAP_LINEAR);

  const GLuint fallback = textures.SmoothTexture("no such picture");
  EXPECT_EQ(fallback, textures.Texture("another unknown one"));
  EXPECT_EQ(ShrinkFilter(fallback), GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace
}  // namespace tl
