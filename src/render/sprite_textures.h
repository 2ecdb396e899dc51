#pragma once

#include <cstdint>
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
// it must first compile, which made the first frame several times slower. A large picture (a
// tutorial's, a big card's) keeps no copy of its pixels once uploaded, and its texture goes when
// it has not been drawn for a while, so a long session holds only the large pictures in use.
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
  // The same texture, shrunk by taking the nearest texel instead of blending mipmap levels: for a
  // picture without fine detail (the soft dot of sparks), which then looks the same and costs a
  // software rasteriser far less. Enlarged it is still filtered.
  GLuint SmoothTexture(const std::string& name);
  // The pictures behind the textures.
  SpriteImages& images() { return images_; }
  // Counts a drawn frame and lets go of the large textures not drawn for `kUnusedFrames` frames.
  void EndFrame();
  // Textures held now.
  size_t size() const { return textures_.size(); }

  // Pictures of at least this many pixels are large.
  static constexpr size_t kLargePicture = 256 * 256;
  // Drawn frames a large texture may go unused before it is let go.
  static constexpr uint64_t kUnusedFrames = 600;

 private:
  struct Uploaded {
    GLuint texture = 0;
    bool large = false;
    uint64_t lastUsed = 0;
    // Shrunk by the nearest texel.
    bool nearestShrink = false;
  };
  static GLuint Upload(const Image& image);

  SpriteImages images_;
  std::unordered_map<std::string, Uploaded> textures_;
  GLuint fallback_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace tl
