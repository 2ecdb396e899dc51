#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/interface.h"
#include "engine/text3d.h"
#include "engine/utf8.h"
#include "render/font.h"

namespace tl {

// One glyph quad of laid-out text: its screen box (pixels, y down) and its atlas box (pixels).
struct PlacedGlyph {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 atlasMin{0.0f};
  glm::vec2 atlasMax{0.0f};
};

// How a text is set.
struct TextStyle {
  // Letter height in pixels (highest ascender to lowest descender).
  float pixelSize = 16.0f;
  TextAlign alignment = TextAlign::Centre;
  // Breaks lines at spaces, between Chinese and Japanese characters (or inside a word too long
  // for a line) to fit the box width.
  bool wrap = false;
  // Puts glyphs on whole pixels, so text drawn at its atlas size is sharp.
  bool snap = true;
};

// The size of a laid-out text.
struct TextExtent {
  int lines = 0;
  glm::vec2 size{0.0f};
};

// Lays out UTF-8 text into glyph quads; keeps its working buffers between calls.
class TextLayout {
 public:
  // Sets `text` in `box`: each line aligned across the box width, the lines centred in its
  // height; with a zero-width box, lines start at, centre on or end at its left edge. Appends the
  // glyph quads to `out`. A line break ("\n") always starts a new line.
  TextExtent Layout(GlyphAtlas& atlas, std::string_view text, const PixelRect& box,
                    const TextStyle& style, std::vector<PlacedGlyph>& out);
  // The letter height, from `style.pixelSize` down to no less than `least`, at which `text` set
  // in `box` stays inside it, across its width and down its height. A box without width holds
  // anything.
  float FittedSize(GlyphAtlas& atlas, std::string_view text, const PixelRect& box,
                   const TextStyle& style, float least);

 private:
  struct Line {
    size_t begin;
    size_t end;
    float width;
  };
  void BreakLines(GlyphAtlas& atlas, float scale, float maxWidth, bool wrap);
  float Measure(GlyphAtlas& atlas, float scale, size_t begin, size_t end);

  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> trial_;
};

}  // namespace tl
