#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/utf8.h"
#include "render/font.h"
#include "render/text_layout.h"

namespace tl {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Lays `text` (no spaces) out left-aligned in a box `width` pixels wide and gives each line's
// characters, from the glyphs' rows.
std::vector<std::u32string> Lines(const std::string& text, float width) {
  static const FontFace face(kFont);
  static FallbackFace fallback(kCjkFont);
  GlyphAtlas atlas(face, 24, &fallback);
  TextLayout layout;
  TextStyle style;
  style.pixelSize = 24.0f;
  style.alignment = TextAlign::Left;
  style.wrap = true;
  std::vector<PlacedGlyph> glyphs;
  layout.Layout(atlas, text, {0.0f, 0.0f, width, 400.0f}, style, glyphs);
  std::vector<uint32_t> codepoints;
  DecodeUtf8(text, codepoints);
  EXPECT_EQ(glyphs.size(), codepoints.size()) << "every character drawn, none as '?'";
  // Each glyph's foot lies near its line's baseline, whatever its height.
  std::map<float, std::u32string> rows;
  for (size_t k = 0; k < glyphs.size() && k < codepoints.size(); ++k) {
    const float row = std::round((glyphs[k].max.y - glyphs[0].max.y) / atlas.lineHeight());
    rows[row] += static_cast<char32_t>(codepoints[k]);
    EXPECT_LE(glyphs[k].max.x, width + 1.0f);
  }
  std::vector<std::u32string> lines;
  for (auto& [row, line] : rows) lines.push_back(line);
  return lines;
}

// A Japanese sentence has no spaces: it breaks between its characters to fit, never putting a
// closing mark at a line's start, an opening bracket at a line's end, or parting "3" from "手".
TEST(CjkText, BreaksBetweenCharactersAndKeepsPunctuationWithThem) {
  const std::string text =
      "勝利まであと3手です。川は山とつながっている必要があります（とても大事）。";
  for (float width : {100.0f, 130.0f, 170.0f, 230.0f}) {
    SCOPED_TRACE(width);
    const std::vector<std::u32string> lines = Lines(text, width);
    ASSERT_GT(lines.size(), 2u);
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::u32string& line = lines[k];
      EXPECT_EQ(std::u32string(U"、。）").find(line.front()), std::u32string::npos);
      EXPECT_NE(line.back(), U'（');
      if (k + 1 < lines.size()) {
        EXPECT_FALSE(line.back() == U'3' && lines[k + 1].front() == U'手');
      }
    }
  }
}

// The Japanese glyphs come from the second face at the first face's letter size: about an em
// wide, not '?' and not scaled by the second face's taller line.
TEST(CjkText, FallbackGlyphsHaveTheFirstFacesSize) {
  const FontFace face(kFont);
  FallbackFace fallback(kCjkFont);
  GlyphAtlas atlas(face, 40, &fallback);
  const Glyph& question = atlas.Get('?');
  const Glyph& river = atlas.Get(U'川');
  EXPECT_NE(river.atlasX, question.atlasX);
  const float em = atlas.Get('M').advance;
  EXPECT_GT(river.advance, em * 0.9f);
  EXPECT_LT(river.advance, em * 1.3f);
  GlyphAtlas without(face, 40);
  EXPECT_EQ(without.Get(U'川').advance, without.Get('?').advance);
}

}  // namespace
}  // namespace tl
