#include "render/sprite_textures.h"

#include <algorithm>
#include <utility>

namespace tl {

Image HalveImage(const Image& image) {
  Image half(std::max(1, image.width / 2), std::max(1, image.height / 2));
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      // Summed in wider integers, since four bytes can reach 1020. The clamping below lets a side
      // of one pixel be read twice.
      glm::uvec4 sum(0);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          sum += glm::uvec4(image.At(std::min(2 * x + dx, image.width - 1),
                                     std::min(2 * y + dy, image.height - 1)));
      // Adding 2 before dividing by 4 rounds to nearest: a sum of 7 gives 2, not 1.
      half.Set(x, y, glm::u8vec4((sum + 2U) / 4U));
    }
  return half;
}

SpriteTextures::~SpriteTextures() {
  for (auto& [name, uploaded] : textures_)
    if (uploaded.texture != fallback_) glDeleteTextures(1, &uploaded.texture);
  if (fallback_) glDeleteTextures(1, &fallback_);
}

void SpriteTextures::RegisterSprite(const std::string& name, std::function<Image()> make) {
  images_.RegisterSprite(name, std::move(make));
  auto found = textures_.find(name);
  if (found == textures_.end()) return;
  // Other names may still be using the fallback texture, so only a texture of this name's own is
  // deleted.
  if (found->second.texture != fallback_) glDeleteTextures(1, &found->second.texture);
  textures_.erase(found);
}

GLuint SpriteTextures::Texture(const std::string& name) {
  auto found = textures_.find(name);
  if (found != textures_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture;
  }
  const Image& image = images_.Get(name);
  Uploaded uploaded;
  uploaded.lastUsed = frame_;
  // Compared by address, as Get returns the fallback object itself when it has no usable picture.
  if (&image == &images_.Fallback()) {
    if (!fallback_) fallback_ = Upload(image);
    uploaded.texture = fallback_;
  } else {
    uploaded.texture = Upload(image);
    // Read the size before Forget, which empties the image this reference points to. A 512 x 128
    // picture has exactly 65536 pixels and counts as large.
    uploaded.large = static_cast<size_t>(image.width) * image.height >= kLargePicture;
    // The texture holds the pixels now; a large picture is made again if it is ever let go.
    if (uploaded.large) images_.Forget(name);
  }
  textures_.emplace(name, uploaded);
  return uploaded.texture;
}

GLuint SpriteTextures::SmoothTexture(const std::string& name) {
  const GLuint texture = Texture(name);
  Uploaded& uploaded = textures_.at(name);
  if (!uploaded.nearestShrink && texture != fallback_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    uploaded.nearestShrink = true;
  }
  return texture;
}

void SpriteTextures::EndFrame() {
  ++frame_;
  std::erase_if(textures_, [this](const auto& entry) {
    const Uploaded& uploaded = entry.second;
    // A large texture last used at frame 10 stays through frame 610 and goes at 611. Fallback
    // entries are never marked large, so the shared texture is not deleted here.
    if (!uploaded.large || frame_ - uploaded.lastUsed <= kUnusedFrames) return false;
    glDeleteTextures(1, &uploaded.texture);
    return true;
  });
}

GLuint SpriteTextures::Upload(const Image& image) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  const Image* below = &image;
  Image level;
  // Runs down to 1 x 1, for example 5 x 3, 2 x 1, 1 x 1, because the mipmap filter set below needs
  // a complete chain.
  for (GLint n = 1; below->width > 1 || below->height > 1; ++n) {
    // HalveImage returns a new image before the assignment, so reading from level while replacing
    // it works.
    level = HalveImage(*below);
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.pixels.data());
    below = &level;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace tl
