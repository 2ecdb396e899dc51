#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

// A TrueType font file held in memory.
class FontFace {
 public:
  // Reads and parses the font at `path`; throws std::runtime_error saying what failed.
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The file the font was read from.
  const std::string& path() const { return path_; }
  // True when the font has a glyph for `codepoint`.
  bool Has(uint32_t codepoint) const;

 private:
  friend class GlyphAtlas;
  struct Info;
  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
};

// A second font for the characters the first lacks (Japanese's, beside a Latin font), read the
// first time one is asked for, so a game that never shows one never reads it.
class FallbackFace {
 public:
  // `path` may be empty: no fallback.
  explicit FallbackFace(std::string path) : path_(std::move(path)) {}

  // The face, read on the first call; null when there is none or it cannot be read.
  const FontFace* Get();

 private:
  std::string path_;
  bool tried_ = false;
  std::unique_ptr<FontFace> face_;
};

// Where one glyph sits: its box relative to the pen on the baseline (pixels, y down), its place
// in the atlas (pixels) and how far it moves the pen.
struct Glyph {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float atlasX = 0.0f;
  float atlasY = 0.0f;
  float advance = 0.0f;
};

// The glyphs of one font at one pixel size, rasterised into a one-channel atlas the first time
// each is asked for. The atlas grows downward; glyphs already placed never move.
class GlyphAtlas {
 public:
  // `pixelSize` is the distance from the highest ascender to the lowest descender in pixels.
  // Characters `face` lacks come from `fallback`'s face at the same letter size, when it has them.
  GlyphAtlas(const FontFace& face, int pixelSize, FallbackFace* fallback = nullptr);

  // The pixel size the glyphs are baked at.
  int pixelSize() const { return pixelSize_; }
  // Baseline to highest ascender in pixels (positive).
  float ascent() const { return ascent_; }
  // Baseline to lowest descender in pixels (negative, below the baseline).
  float descent() const { return descent_; }
  // Baseline to baseline distance in pixels.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  // The glyph for `codepoint`; a character neither face has shows as '?'. Bakes it on first use.
  const Glyph& Get(uint32_t codepoint);
  // The extra advance between two characters from the font's kerning table.
  float Kerning(uint32_t left, uint32_t right) const;

  // The atlas picture: `width` x `height` coverage bytes, rows from the top.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Rows changed since the last `MarkClean` (an empty range when none), and whether the atlas
  // grew in between.
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  bool grown() const { return grown_; }
  // Records that the texture holds everything baked so far.
  void MarkClean();

 private:
  Glyph Bake(const FontFace& face, float scale, int glyphIndex);
  bool Reserve(int w, int h, int& x, int& y);

  const FontFace& face_;
  FallbackFace* fallback_;
  int pixelSize_;
  float scale_;
  float ascent_;
  float descent_;
  float lineGap_;
  int width_;
  int height_;
  int maxHeight_;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 1;
  int shelfY_ = 1;
  int shelfHeight_ = 0;
  int dirtyTop_ = 0;
  int dirtyBottom_ = 0;
  bool grown_ = true;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace tl
