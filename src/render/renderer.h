#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/font_cache.h"
#include "render/frame_items.h"
#include "render/image.h"
#include "render/lighting.h"
#include "render/line_geometry.h"
#include "render/mesh_cache.h"
#include "render/mesh_pass.h"
#include "render/particles.h"
#include "render/quad_batch.h"
#include "render/render_target.h"
#include "render/sea_pass.h"
#include "render/sprite_textures.h"
#include "render/text_layout.h"

namespace tl {

class Scene;
class Camera;

// What the last frame drew, for benchmarks and tests.
struct RenderStats {
  int meshes = 0;
  int meshDrawCalls = 0;
  int quadDrawCalls = 0;
  int textGlyphs = 0;
};

// What a renderer is made with: its fonts, and whether it draws each frame multisampled (a
// target that already smooths its edges, such as a browser canvas, does not need it).
struct RendererSetup {
  std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string monoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  // The faces of the characters those lack (Japanese), read only when one is drawn.
  std::string regularFallbackFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string boldFallbackFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  bool multisample = true;
};

// Draws a scene and its interface with OpenGL ES 3.0: the sea, the meshes, lines, sprites,
// particles and 3D text of the main camera's view, then the interface in screen space.
class Renderer {
 public:
  // Needs a current OpenGL ES 3.0 context, which must outlive the renderer; throws
  // std::runtime_error when the context cannot run its shaders.
  Renderer() : Renderer(RendererSetup{}) {}
  // The same, with the fonts and sampling of `setup`.
  explicit Renderer(const RendererSetup& setup);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame of `scene` into the framebuffer bound at the call, which is
  // `framebufferSize` pixels. The scene's screen size sets the interface layout and the camera's
  // aspect; the framebuffer may have more pixels (a dense display) and text is baked to match.
  void Render(Scene& scene, glm::ivec2 framebufferSize);

  // Makes sprites and interface images named `name` draw the picture `make` returns.
  void RegisterSprite(const std::string& name, std::function<Image()> make);
  // Meshes that have GPU buffers now.
  size_t cachedMeshCount() const { return meshes_.size(); }
  // The sprite textures held now.
  size_t cachedSpriteCount() const { return sprites_.size(); }
  // Why no text is drawn, or empty when the fonts loaded.
  const std::string& fontError() const { return fonts_.error(); }
  // What the last frame drew.
  const RenderStats& stats() const { return stats_; }
  // Samples per pixel of the multisampled frame (0 when drawn without).
  int samples() const { return target_.samples(); }

 private:
  struct Frame;
  void DrawWorld(const Frame& frame, const SeaArea& sea, float halfHeight, float time);
  void DrawMeshes(const Frame& frame);
  void DrawLines(const Frame& frame);
  void DrawSprites(const Frame& frame);
  void DrawEffects(const Frame& frame);
  void DrawWorldText(const Frame& frame, float cameraSize);
  void DrawInterface(const Frame& frame);
  // Draws the rounded rectangle picture `shape` stretched from `min` to `max`: its rim from the
  // texture, its inside (white and opaque in the picture) as the plain colour, the same look for
  // far less work per pixel.
  void DrawRounded(GLuint texture, const RoundedShape& shape, glm::vec2 min, glm::vec2 max,
                   const glm::vec4& colour);
  // Draws a rounded backing of `colour` around the glyphs just laid out at `pixelSize`.
  void DrawBacking(float pixelSize, const glm::vec4& colour);
  // Draws `text` set in `box`, over a rounded `backing` around its lines when that is not
  // transparent.
  void DrawText(const std::string& text, FontStyle face, float pixelSize, const PixelRect& box,
                TextAlign alignment, bool wrap, const glm::vec4& colour,
                const glm::vec4& backing = glm::vec4(0.0f));

  MultisampleTarget target_;
  MeshCache meshes_;
  MeshPass meshPass_;
  SeaPass seaPass_;
  QuadBatch batch_;
  SpriteTextures sprites_;
  FontCache fonts_;
  TextLayout layout_;
  LineBuilder lineBuilder_;
  Lighting lighting_;
  RenderStats stats_;

  // Working lists kept between frames so a frame allocates little.
  FrameItems items_;
  std::vector<MeshItem> opaque_;
  std::vector<MeshItem> seeThrough_;
  std::vector<glm::vec3> points_;
  std::vector<LineQuad> lineQuads_;
  std::vector<Particle> particles_;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<std::pair<float, size_t>> order_;
};

}  // namespace tl
