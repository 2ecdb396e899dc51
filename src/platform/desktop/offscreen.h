#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "render/image.h"

namespace tl {

class Renderer;
class Scene;

// A headless OpenGL ES 3.0 context, current from construction to destruction: EGL without any
// surface on Mesa (software rendering needs no GPU and no display), else a small pbuffer on the
// default EGL display.
class OffscreenContext {
 public:
  // Throws std::runtime_error with one readable sentence when neither way gives a context.
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Which display and GL implementation serve it, e.g. "surfaceless, llvmpipe (...)".
  const std::string& description() const { return description_; }
  // Makes this context current again (after another was made current).
  void MakeCurrent();

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::string description_;
};

// Draws scenes into an offscreen framebuffer and hands back the pixels: the screenshot command
// and the renderer tests. Owns its context and renderer.
class OffscreenRenderer {
 public:
  // Throws std::runtime_error when no context can be made or the renderer cannot start.
  OffscreenRenderer();
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws one frame of `scene` at `size` pixels into the offscreen framebuffer and waits until
  // it is finished. Throws std::runtime_error when the size is not positive or larger than the
  // context supports.
  void Draw(Scene& scene, glm::ivec2 size);
  // Draws one frame as `Draw` does and returns it, rows from the top.
  Image RenderToImage(Scene& scene, glm::ivec2 size);
  // Draws one frame and writes it as a PNG file (atomically). Returns false with a readable
  // sentence in `error` on failure; nothing is written then.
  bool RenderToPng(Scene& scene, glm::ivec2 size, const std::string& path, std::string* error);

  // The renderer that draws the frames (to register pictures, read statistics).
  Renderer& renderer() { return *renderer_; }
  // The context the frames are drawn in.
  const OffscreenContext& context() const { return *context_; }
  // The largest width and height a frame may have.
  int maxSize() const { return maxSize_; }

 private:
  void Resize(glm::ivec2 size);

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  int maxSize_ = 0;
  glm::ivec2 size_{0};
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
};

// Draws one frame of `scene` at `size` into a PNG file at `path` with a context of its own.
// Returns false with a readable sentence in `error` when no context can be made or writing fails.
bool RenderToPng(Scene& scene, glm::ivec2 size, const std::string& path, std::string* error);

}  // namespace tl
