#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "render/sprite_images.h"

namespace tl {

// The next smaller level of a mipmap chain: half the width and height (at least 1), each pixel the
// rounded mean of the two by two pixels it covers (an odd last row or column is shared).
Image HalveImage(const Image& image);

// The GPU textures of the sprite pictures, uploaded with mipmaps the first time each is drawn.
// The mipmaps are made here rather than by the GL: a software rasteriser builds them with shaders
// it must first compile, which made the first frame several times slower.
class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Makes `name` draw the picture `make` returns from now on.
  void RegisterSprite(const std::string& name, std::function<Image()> make);
  // The texture for `name`; unknown names share the fallback picture's texture.
  GLuint Texture(const std::string& name);
  // The pictures behind the textures.
  SpriteImages& images() { return images_; }

 private:
  static GLuint Upload(const Image& image);

  SpriteImages images_;
  std::unordered_map<std::string, GLuint> textures_;
  GLuint fallback_ = 0;
};

}  // namespace tl
