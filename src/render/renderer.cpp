#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "render/ui_text_fit.h"

namespace tl {
namespace {

// The clear colour when no camera is shown.
constexpr glm::vec4 kNoCameraBackground{0.1f, 0.1f, 0.12f, 1.0f};
// A control with no panel or picture of its own still shows where it is.
constexpr glm::vec4 kButtonBackground{1.0f, 1.0f, 1.0f, 0.85f};
// Meshes whose tint is at least this opaque are drawn as solid.
constexpr float kOpaque = 0.999f;

// The world matrix's scale along its local y axis: how tall the object's own units are.
float HeightScale(const glm::mat4& world) {
  return glm::length(glm::vec3(world[1]));
}

// A repeatable seed from where and what a burst is, so screenshots come out the same.
uint32_t BurstSeed(const glm::vec3& origin, const ParticleEffect& effect) {
  auto quantise = [](float v) {
    return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(v * 64.0f, -1e9f, 1e9f)));
  };
  uint32_t seed = quantise(origin.x) * 73856093U ^ quantise(origin.y) * 19349663U ^
                  quantise(origin.z) * 83492791U;
  seed ^= static_cast<uint32_t>(effect.count) * 2654435761U;
  for (char c : effect.kind) seed = seed * 31U + static_cast<unsigned char>(c);
  return seed;
}

// A gentle lean of a swaying look: the object's tops move sideways, its base stays put.
glm::mat4 Sway(const glm::mat4& world, float time) {
  glm::vec3 at(world[3]);
  float phase = at.x * 1.3f + at.z * 0.7f;
  glm::mat4 shear(1.0f);
  shear[1][0] = 0.07f * std::sin(2.1f * time + phase);
  shear[1][2] = 0.04f * std::sin(1.7f * time + phase * 1.3f);
  return world * shear;
}

// How far along the view `forward` from `eye` a placed mesh is: the nearest corner of its bounds
// for a solid mesh (what it hides is drawn after it), the middle for a see-through one.
float SortDepth(const glm::mat4& model, const GpuMesh& gpu, const glm::vec3& eye,
                const glm::vec3& forward, bool solid) {
  float depth = glm::dot(glm::vec3(model * glm::vec4(gpu.centre, 1.0f)) - eye, forward);
  if (!solid) return depth;
  for (int axis = 0; axis < 3; ++axis)
    depth -= gpu.halfSize[axis] * std::fabs(glm::dot(glm::vec3(model[axis]), forward));
  return depth;
}

}  // namespace

// The view of one frame: camera axes, transforms and the sizes in both pixel kinds.
struct Renderer::Frame {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Interface pixels (the scene's screen size) and framebuffer pixels.
  glm::vec2 screen{1.0f};
  glm::vec2 framebuffer{1.0f};
  // Framebuffer pixels per interface pixel.
  glm::vec2 density{1.0f};
};

Renderer::Renderer(const RendererSetup& setup)
    : target_(setup.multisample),
      fonts_(setup.regularFont, setup.boldFont, setup.monoFont, setup.regularFallbackFont,
             setup.boldFallbackFont) {
  if (!fonts_.available())
    std::fprintf(stderr, "%s No text will be drawn.\n", fonts_.error().c_str());
}

Renderer::~Renderer() = default;

void Renderer::RegisterSprite(const std::string& name, std::function<Image()> make) {
  sprites_.RegisterSprite(name, std::move(make));
}

void Renderer::Render(Scene& scene, glm::ivec2 framebufferSize) {
  if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
  GLint destination = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
  target_.Begin(framebufferSize, static_cast<GLuint>(destination));
  glViewport(0, 0, framebufferSize.x, framebufferSize.y);
  stats_ = RenderStats{};
  batch_.ResetCounters();

  Frame frame;
  frame.framebuffer = glm::vec2(framebufferSize);
  frame.screen = scene.screenSize();
  if (frame.screen.x <= 0.0f || frame.screen.y <= 0.0f) frame.screen = frame.framebuffer;
  frame.density = frame.framebuffer / frame.screen;

  CollectFrameItems(scene.root(), items_);
  const Camera* camera = scene.mainCamera();
  SeaArea sea;
  float halfHeight = 0.0f;
  if (camera) {
    glm::mat4 view = camera->ViewMatrix();
    glm::mat4 placement = glm::inverse(view);
    frame.viewProjection = camera->ProjectionMatrix(frame.screen) * view;
    frame.eye = glm::vec3(placement[3]);
    frame.right = glm::normalize(glm::vec3(placement[0]));
    frame.up = glm::normalize(glm::vec3(placement[1]));
    frame.forward = -glm::normalize(glm::vec3(placement[2]));
    halfHeight = camera->HalfHeight(frame.screen);
    const float halfWidth = halfHeight * frame.screen.x / frame.screen.y;
    glm::mat4 axes(1.0f);
    axes[0] = glm::vec4(frame.right, 0.0f);
    axes[1] = glm::vec4(frame.up, 0.0f);
    axes[2] = glm::vec4(-frame.forward, 0.0f);
    axes[3] = glm::vec4(frame.eye, 1.0f);
    sea = SeaAreaInView(axes, {halfWidth, halfHeight});
  }
  glm::vec4 background = camera ? camera->background : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, background.a);
  glDepthMask(GL_TRUE);
  // Where the sea fills the view, clearing the colour would only be painted over.
  glClear(sea.coversView ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  if (camera) DrawWorld(frame, sea, halfHeight, scene.time());
  DrawInterface(frame);

  target_.End();
  stats_.quadDrawCalls = batch_.drawCalls();
  meshes_.Sweep();
  fonts_.EndFrame();
  sprites_.EndFrame();
}

void Renderer::DrawWorld(const Frame& frame, const SeaArea& sea, float halfHeight, float time) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  seaPass_.Draw(sea, time, frame.viewProjection, lighting_);
  DrawMeshes(frame);

  // See-through pieces test against the solid world but leave its depth alone.
  glDepthMask(GL_FALSE);
  batch_.Begin(frame.viewProjection);
  DrawLines(frame);
  DrawSprites(frame);
  DrawEffects(frame);
  batch_.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  DrawWorldText(frame, halfHeight);
}

void Renderer::DrawMeshes(const Frame& frame) {
  opaque_.clear();
  seeThrough_.clear();
  for (const PlacedMesh& placed : items_.meshes) {
    const GpuMesh* gpu = meshes_.Get(placed.display->mesh);
    if (!gpu) continue;
    MeshItem item;
    item.gpu = gpu;
    item.model = placed.swayTime >= 0.0f ? Sway(placed.world, placed.swayTime) : placed.world;
    item.tint = placed.display->material.colour;
    if (item.tint.a <= 0.0f) continue;
    const bool solid = item.tint.a >= kOpaque;
    item.depth = SortDepth(item.model, *gpu, frame.eye, frame.forward, solid);
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    (solid ? opaque_ : seeThrough_).push_back(item);
  }
  stats_.meshes = static_cast<int>(opaque_.size() + seeThrough_.size());
  stats_.meshDrawCalls = meshPass_.Draw(opaque_, seeThrough_, frame.viewProjection, lighting_);
}

void Renderer::DrawLines(const Frame& frame) {
  if (items_.lines.empty()) return;
  batch_.SetState(QuadState{});
  const glm::vec2 uv[4] = {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f)};
  for (const auto& placed : items_.lines) {
    const LineDisplay& line = *placed.component;
    if (line.points.size() < 2) continue;
    points_.clear();
    for (const glm::vec3& p : line.points)
      points_.push_back(line.worldSpace ? p : glm::vec3(placed.world * glm::vec4(p, 1.0f)));
    LineStyle style;
    style.startWidth = line.startWidth;
    style.endWidth = line.endWidth;
    style.startColour = line.startColour * line.material.colour;
    style.endColour = line.endColour * line.material.colour;
    lineQuads_.clear();
    lineBuilder_.Build(points_, style, frame.forward, lineQuads_);
    for (const LineQuad& quad : lineQuads_) batch_.Add(quad.corners, uv, quad.colours);
  }
}

void Renderer::DrawSprites(const Frame& frame) {
  // Lower orders first; within one order, far to near.
  order_.clear();
  for (size_t i = 0; i < items_.sprites.size(); ++i) {
    const glm::vec3 at(items_.sprites[i].world[3]);
    order_.push_back({glm::dot(at - frame.eye, frame.forward), i});
  }
  std::sort(order_.begin(), order_.end(), [this](const auto& a, const auto& b) {
    int orderA = items_.sprites[a.second].component->order;
    int orderB = items_.sprites[b.second].component->order;
    if (orderA != orderB) return orderA < orderB;
    return a.first > b.first;
  });
  // The picture's top edge lies toward local -z, its left edge toward local -x.
  const glm::vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (const auto& [depth, index] : order_) {
    const auto& placed = items_.sprites[index];
    const SpriteDisplay& sprite = *placed.component;
    if (sprite.colour.a <= 0.0f) continue;
    glm::vec2 half = sprite.size * 0.5f;
    auto corner = [&placed](float x, float z) {
      return glm::vec3(placed.world * glm::vec4(x, 0.0f, z, 1.0f));
    };
    const glm::vec3 corners[4] = {corner(-half.x, -half.y), corner(half.x, -half.y),
                                  corner(half.x, half.y), corner(-half.x, half.y)};
    batch_.SetState({sprites_.Texture(sprite.sprite.name), false, glm::vec2(1.0f)});
    batch_.Add(corners, uv, sprite.colour);
  }
}

void Renderer::DrawEffects(const Frame& frame) {
  const glm::vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  const GLuint dot = sprites_.SmoothTexture("particle");
  for (const auto& placed : items_.effects) {
    const ParticleEffect& effect = *placed.component;
    BurstState burst;
    burst.kind = effect.kind;
    burst.count = effect.count;
    burst.lifetime = effect.lifetime;
    burst.age = effect.age();
    burst.origin = glm::vec3(placed.world[3]);
    burst.scale = HeightScale(placed.world);
    burst.colour = effect.colour;
    burst.seed = BurstSeed(burst.origin, effect);
    particles_.clear();
    SimulateBurst(burst, particles_);
    batch_.SetState({dot, false, glm::vec2(1.0f)});
    for (const Particle& p : particles_) {
      glm::vec3 r = frame.right * p.radius;
      glm::vec3 u = frame.up * p.radius;
      const glm::vec3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u,
                                    p.position - r - u};
      batch_.Add(corners, uv, p.colour);
    }
  }
}

void Renderer::DrawWorldText(const Frame& frame, float cameraSize) {
  if (items_.texts.empty()) return;
  batch_.Begin(glm::ortho(0.0f, frame.framebuffer.x, frame.framebuffer.y, 0.0f, -1.0f, 1.0f));
  // Far texts first, so nearer ones are drawn over them.
  order_.clear();
  for (size_t i = 0; i < items_.texts.size(); ++i) {
    const glm::vec3 at(items_.texts[i].world[3]);
    order_.push_back({glm::dot(at - frame.eye, frame.forward), i});
  }
  std::sort(order_.begin(), order_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // World units to framebuffer pixels: the camera fits 2 * size units into the height.
  const float pixelsPerUnit = frame.framebuffer.y / (2.0f * std::max(cameraSize, 1e-6f));
  for (const auto& [depth, index] : order_) {
    const auto& placed = items_.texts[index];
    const Text3D& text = *placed.component;
    glm::vec4 clip = frame.viewProjection * placed.world[3];
    if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) continue;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::vec2 at((ndc.x * 0.5f + 0.5f) * frame.framebuffer.x,
                 (0.5f - ndc.y * 0.5f) * frame.framebuffer.y);
    float pixels = text.size * HeightScale(placed.world) * pixelsPerUnit * items_.textScale;
    DrawText(text.text, text.bold ? FontStyle::Bold : FontStyle::Regular, pixels,
             PixelRect{at.x, at.y, 0.0f, 0.0f}, text.alignment, false, text.colour, text.backing);
  }
  batch_.Flush();
}

void Renderer::DrawInterface(const Frame& frame) {
  if (items_.interface.empty()) return;
  glDisable(GL_DEPTH_TEST);
  batch_.Begin(glm::ortho(0.0f, frame.framebuffer.x, frame.framebuffer.y, 0.0f, -1.0f, 1.0f));
  for (const InterfaceItem& item : items_.interface) {
    PixelRect r = item.rect->ScreenRect(frame.screen);
    PixelRect box{r.x * frame.density.x, r.y * frame.density.y, r.w * frame.density.x,
                  r.h * frame.density.y};
    glm::vec2 min(box.x, box.y), max(box.x + box.w, box.y + box.h);
    if (item.panel && item.panel->colour.a > 0.0f) {
      batch_.SetState({0, false, glm::vec2(1.0f), item.panel->colour.a >= 1.0f});
      batch_.AddRect(min, max, glm::vec2(0.5f), glm::vec2(0.5f), item.panel->colour);
    }
    if (item.image && item.image->colour.a > 0.0f) {
      const std::string& name = item.image->sprite.name;
      const GLuint texture = sprites_.Texture(name);
      if (const RoundedShape* shape = sprites_.images().Rounded(name)) {
        DrawRounded(texture, *shape, min, max, item.image->colour);
      } else {
        batch_.SetState({texture, false, glm::vec2(1.0f)});
        batch_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), item.image->colour);
      }
    }
    if (item.button && !item.panel && !item.image) {
      batch_.SetState({sprites_.Texture("rounded_square"), false, glm::vec2(1.0f)});
      batch_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), kButtonBackground);
    }
    if (item.text && !item.text->text.empty()) {
      const float unit = item.rect->Scale(frame.screen) * frame.density.y;
      float pixels = item.text->fontSize * unit;
      if (items_.textScale != 1.0f)
        pixels =
            SetUiText(fonts_, layout_, *item.text, box, unit, items_.textScale).style.pixelSize;
      DrawText(item.text->text, FaceOf(*item.text), pixels, box, item.text->alignment,
               item.text->wrap, item.text->colour, item.text->backing);
    }
  }
  batch_.Flush();
}

void Renderer::DrawRounded(GLuint texture, const RoundedShape& shape, glm::vec2 min, glm::vec2 max,
                           const glm::vec4& colour) {
  const glm::vec2 size = max - min;
  const glm::vec2 texels(static_cast<float>(shape.width), static_cast<float>(shape.height));
  // Screen pixels per picture pixel, and the share of the picture its rim takes on each side:
  // the corner, the smoothed edge and as far as filtering a shrunk picture reaches inward.
  const glm::vec2 scale = size / texels;
  const float radius =
      std::min(static_cast<float>(shape.radius), std::min(texels.x, texels.y) * 0.5f);
  glm::vec2 inset(0.5f);
  if (scale.x > 0.0f && scale.y > 0.0f)
    inset = (radius + 2.0f + 2.0f * glm::ceil(1.0f / scale)) / texels;
  batch_.SetState({texture, false, glm::vec2(1.0f)});
  if (inset.x >= 0.5f || inset.y >= 0.5f) {
    batch_.AddRect(min, max, glm::vec2(0.0f), glm::vec2(1.0f), colour);
    return;
  }
  // The rim in four strips from the picture, then the inside in its plain colour.
  const glm::vec2 low = inset;
  const glm::vec2 high = glm::vec2(1.0f) - inset;
  auto piece = [&](glm::vec2 from, glm::vec2 to) {
    batch_.AddRect(min + size * from, min + size * to, from, to, colour);
  };
  piece({0.0f, 0.0f}, {1.0f, low.y});
  piece({0.0f, high.y}, {1.0f, 1.0f});
  piece({0.0f, low.y}, {low.x, high.y});
  piece({high.x, low.y}, {1.0f, high.y});
  batch_.SetState({0, false, glm::vec2(1.0f), colour.a >= 1.0f});
  piece(low, high);
}

void Renderer::DrawBacking(float pixelSize, const glm::vec4& colour) {
  glm::vec2 low = glyphs_.front().min, high = glyphs_.front().max;
  for (const PlacedGlyph& glyph : glyphs_) {
    low = glm::min(low, glyph.min);
    high = glm::max(high, glyph.max);
  }
  // A pill a little larger than the letters; its picture is made at half size, in steps of
  // 4 pixels, so texts of about one length share one.
  const glm::vec2 pad(0.45f * pixelSize, 0.2f * pixelSize);
  const glm::vec2 size = glm::ceil((high - low + 2.0f * pad) / 4.0f) * 4.0f;
  const glm::vec2 min = 0.5f * (low + high) - 0.5f * size;
  const int radius = static_cast<int>(std::min(size.x, size.y) / 4.0f);
  const std::string name = "rounded_" + std::to_string(static_cast<int>(size.x / 2.0f)) + "x" +
                           std::to_string(static_cast<int>(size.y / 2.0f)) + "_" +
                           std::to_string(std::max(radius, 1));
  const GLuint texture = sprites_.Texture(name);
  if (const RoundedShape* shape = sprites_.images().Rounded(name))
    DrawRounded(texture, *shape, min, min + size, colour);
}

void Renderer::DrawText(const std::string& text, FontStyle face, float pixelSize,
                        const PixelRect& box, TextAlign alignment, bool wrap,
                        const glm::vec4& colour, const glm::vec4& backing) {
  if (text.empty() || pixelSize < 1.0f || (colour.a <= 0.0f && backing.a <= 0.0f)) return;
  FontAtlas* atlas = fonts_.Get(face, pixelSize);
  if (!atlas) return;
  glyphs_.clear();
  TextStyle style;
  style.pixelSize = pixelSize;
  style.alignment = alignment;
  style.wrap = wrap;
  layout_.Layout(atlas->glyphs, text, box, style, glyphs_);
  if (backing.a > 0.0f && !glyphs_.empty()) DrawBacking(pixelSize, backing);
  if (colour.a <= 0.0f) return;
  const GlyphAtlas& glyphs = atlas->glyphs;
  // Quads collected before new glyphs were baked go out with the texture they were made for.
  if (glyphs.grown() || glyphs.dirtyTop() != glyphs.dirtyBottom()) batch_.Flush();
  GLuint texture = fonts_.Upload(*atlas);
  batch_.SetState({texture, true, glm::vec2(glyphs.width(), glyphs.height())});
  for (const PlacedGlyph& glyph : glyphs_)
    batch_.AddRect(glyph.min, glyph.max, glyph.atlasMin, glyph.atlasMax, colour);
  stats_.textGlyphs += static_cast<int>(glyphs_.size());
}

}  // namespace tl
