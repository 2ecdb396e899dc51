#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "render/sprite_images.h"

namespace tl {

// The GPU textures of the sprite pictures, uploaded with mipmaps the first time each is drawn.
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
