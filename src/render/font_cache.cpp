#include "render/font_cache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tl {
namespace {

// Frames an atlas may go undrawn before it is dropped (a few seconds at 60 frames a second).
constexpr uint64_t kUnusedFrames = 300;

// The face at `path`, or null when it cannot be loaded.
std::unique_ptr<FontFace> OptionalFace(const std::string& path) {
  try {
    return std::make_unique<FontFace>(path);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

FontCache::FontCache(const std::string& regularPath, const std::string& boldPath,
                     const std::string& monoPath, const std::string& regularFallback,
                     const std::string& boldFallback)
    : regularFallback_(regularFallback), boldFallback_(boldFallback) {
  try {
    regular_ = std::make_unique<FontFace>(regularPath);
  } catch (const std::exception& failure) {
    error_ = failure.what();
    return;
  }
  bold_ = OptionalFace(boldPath);
  mono_ = OptionalFace(monoPath);
}

FontCache::~FontCache() {
  for (auto& [key, atlas] : atlases_)
    if (atlas->texture) glDeleteTextures(1, &atlas->texture);
}

FontAtlas* FontCache::Get(FontStyle style, float pixelSize) {
  if (!regular_) return nullptr;
  const FontFace* chosen = style == FontStyle::Bold   ? bold_.get()
                           : style == FontStyle::Mono ? mono_.get()
                                                      : regular_.get();
  if (!chosen) style = FontStyle::Regular;
  const FontFace& face = chosen ? *chosen : *regular_;
  int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kLargestBakedText);
  auto& slot = atlases_[{style, size}];
  if (!slot)
    slot = std::make_unique<FontAtlas>(
        face, size, style == FontStyle::Bold ? &boldFallback_ : &regularFallback_);
  slot->lastUsedFrame = frame_;
  return slot.get();
}

GLuint FontCache::Upload(FontAtlas& atlas) {
  GlyphAtlas& glyphs = atlas.glyphs;
  const bool fresh = atlas.texture == 0;
  if (fresh) {
    glGenTextures(1, &atlas.texture);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // An unchanged atlas returns here without being bound, so callers cannot count on the texture
  // being bound afterwards.
  if (!fresh && !glyphs.grown() && glyphs.dirtyTop() == glyphs.dirtyBottom()) return atlas.texture;
  glBindTexture(GL_TEXTURE_2D, atlas.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A grown atlas no longer fits its texture's storage, so the whole picture is sent again;
  // otherwise only the changed rows go, at full width.
  if (fresh || glyphs.grown()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.width(), glyphs.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, glyphs.pixels().data());
  } else {
    const int top = glyphs.dirtyTop();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, glyphs.width(), glyphs.dirtyBottom() - top, GL_RED,
                    GL_UNSIGNED_BYTE,
                    glyphs.pixels().data() + static_cast<size_t>(top) * glyphs.width());
  }
  glyphs.MarkClean();
  return atlas.texture;
}

void FontCache::EndFrame() {
  ++frame_;
  for (auto it = atlases_.begin(); it != atlases_.end();) {
    // An atlas last fetched in frame 10 is still kept at count 310 and dropped at 311.
    if (frame_ - it->second->lastUsedFrame > kUnusedFrames) {
      if (it->second->texture) glDeleteTextures(1, &it->second->texture);
      it = atlases_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tl
