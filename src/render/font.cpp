#include "render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace tl {
namespace {

// Blank pixels kept around each glyph so linear filtering never reads a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxAtlasSide = 4096;

// The smallest power of two not below `value`: 384 gives 512, 128 stays 128, and anything up to 1
// gives 1.
int NextPowerOfTwo(int value) {
  int p = 1;
  while (p < value) p *= 2;
  return p;
}

}  // namespace

struct FontFace::Info {
  stbtt_fontinfo font;
};

FontFace::FontFace(const std::string& path) : path_(path), info_(std::make_unique<Info>()) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw std::runtime_error("Cannot open the font file " + path + ".");
  // Read in one piece: a font collection for Japanese is some 20 MB.
  const std::streamoff size = file.tellg();
  data_.resize(size > 0 ? static_cast<size_t>(size) : 0);
  file.seekg(0);
  if (!data_.empty() && !file.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
  int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_->font, data_.data(), offset))
    throw std::runtime_error("The file " + path + " is not a readable TrueType font.");
}

// Defined here because the unique_ptr can delete `Info` only where that type is complete.
FontFace::~FontFace() = default;

bool FontFace::Has(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

const FontFace* FallbackFace::Get() {
  if (!tried_ && !path_.empty()) {
    tried_ = true;
    try {
      face_ = std::make_unique<FontFace>(path_);
    } catch (const std::exception&) {
      face_.reset();
    }
  }
  return face_.get();
}

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize, FallbackFace* fallback)
    : face_(face), fallback_(fallback), pixelSize_(std::max(1, pixelSize)) {
  const stbtt_fontinfo& font = face_.info_->font;
  scale_ = stbtt_ScaleForPixelHeight(&font, static_cast<float>(pixelSize_));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  ascent_ = ascent * scale_;
  descent_ = descent * scale_;
  lineGap_ = lineGap * scale_;
  // About a hundred glyphs fit the first atlas; it grows downward when more are needed.
  width_ = std::clamp(NextPowerOfTwo(pixelSize_ * 12), 128, kMaxAtlasSide);
  height_ = std::clamp(NextPowerOfTwo(pixelSize_ * 4), 64, kMaxAtlasSide);
  maxHeight_ = kMaxAtlasSide;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  dirtyBottom_ = height_;
}

const Glyph& GlyphAtlas::Get(uint32_t codepoint) {
  auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  const stbtt_fontinfo& font = face_.info_->font;
  int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
  if (index == 0 && codepoint > ' ' && fallback_) {
    if (const FontFace* other = fallback_->Get()) {
      const stbtt_fontinfo& second = other->info_->font;
      if (int found = stbtt_FindGlyphIndex(&second, static_cast<int>(codepoint))) {
        // The same em size as the first face's letters, whatever the two faces' line heights.
        const float em = scale_ / stbtt_ScaleForMappingEmToPixels(&font, 1.0f);
        return glyphs_[codepoint] =
                   Bake(*other, stbtt_ScaleForMappingEmToPixels(&second, em), found);
      }
    }
  }
  if (index == 0 && codepoint != ' ' && codepoint != '?') {
    // Control characters advance like a space; other missing characters show as '?'.
    Glyph standIn;
    if (codepoint < ' ')
      standIn.advance = Get(' ').advance;
    else
      standIn = Get('?');
    return glyphs_[codepoint] = standIn;
  }
  return glyphs_[codepoint] = Bake(face_, scale_, index);
}

float GlyphAtlas::Kerning(uint32_t left, uint32_t right) const {
  const stbtt_fontinfo& font = face_.info_->font;
  return stbtt_GetCodepointKernAdvance(&font, static_cast<int>(left), static_cast<int>(right)) *
         scale_;
}

void GlyphAtlas::MarkClean() {
  dirtyTop_ = dirtyBottom_ = 0;
  grown_ = false;
}

Glyph GlyphAtlas::Bake(const FontFace& face, float scale, int glyphIndex) {
  const stbtt_fontinfo& font = face.info_->font;
  Glyph glyph;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font, glyphIndex, &advance, &bearing);
  glyph.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0;
  int h = y1 - y0;
  int x = 0, y = 0;
  if (w <= 0 || h <= 0 || !Reserve(w + 2 * kPadding, h + 2 * kPadding, x, y)) return glyph;
  x += kPadding;
  y += kPadding;
  stbtt_MakeGlyphBitmap(&font, &pixels_[static_cast<size_t>(y) * width_ + x], w, h, width_, scale,
                        scale, glyphIndex);
  if (dirtyTop_ == dirtyBottom_) {
    dirtyTop_ = y;
    dirtyBottom_ = y + h;
  } else {
    dirtyTop_ = std::min(dirtyTop_, y);
    dirtyBottom_ = std::max(dirtyBottom_, y + h);
  }
  glyph.left = static_cast<float>(x0);
  glyph.top = static_cast<float>(y0);
  glyph.width = static_cast<float>(w);
  glyph.height = static_cast<float>(h);
  glyph.atlasX = static_cast<float>(x);
  glyph.atlasY = static_cast<float>(y);
  return glyph;
}

// Finds room for a `w` x `h` box on the shelves, growing the atlas when the last shelf is full.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 1 > width_) return false;
  // A full shelf is closed and the next starts below its tallest box, leaving the first column
  // blank.
  if (shelfX_ + w + 1 > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  // Only the height grows. The width is the row stride, so keeping it leaves placed glyphs at
  // their offsets, and the new rows arrive zeroed at the end.
  while (shelfY_ + h + 1 > height_) {
    if (height_ >= maxHeight_) return false;
    height_ = std::min(height_ * 2, maxHeight_);
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    grown_ = true;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

}  // namespace tl
