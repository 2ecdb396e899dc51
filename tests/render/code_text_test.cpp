// Level codes as a player reads them: set in the monospaced face, in groups that wrap whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/font_cache.h"
#include "render/renderer.h"
#include "render/text_layout.h"
#include "rules/level_code.h"

namespace tl {
namespace {

const RendererSetup kSetup;

TEST(CodeText, TheMonospacedFaceGivesEveryCharacterOneWidth) {
  FontCache fonts(kSetup.regularFont, kSetup.boldFont, kSetup.monoFont);
  ASSERT_TRUE(fonts.available()) << fonts.error();
  GlyphAtlas& mono = fonts.Get(FontStyle::Mono, 30.0f)->glyphs;
  GlyphAtlas& regular = fonts.Get(FontStyle::Regular, 30.0f)->glyphs;
  const float width = mono.Get('W').advance;
  for (char c : std::string("Il1O0i-_")) EXPECT_EQ(mono.Get(c).advance, width) << c;
  EXPECT_NE(regular.Get('i').advance, regular.Get('W').advance) << "the regular face is not it";
}

TEST(CodeText, AMissingMonospacedFaceFallsBackToTheRegularOne) {
  FontCache fonts(kSetup.regularFont, kSetup.boldFont, "/nonexistent/mono.ttf");
  ASSERT_TRUE(fonts.available());
  EXPECT_EQ(fonts.Get(FontStyle::Mono, 24.0f), fonts.Get(FontStyle::Regular, 24.0f));
  EXPECT_NE(fonts.Get(FontStyle::Bold, 24.0f), fonts.Get(FontStyle::Regular, 24.0f));
}

TEST(CodeText, AGroupedCodeWrapsOnlyBetweenItsGroups) {
  FontFace face(kSetup.monoFont);
  GlyphAtlas atlas(face, 20);
  TextLayout layout;
  const std::string code = "1CMFgCwsTiwEzkBM-cASWFgsAsO";
  const std::string grouped = rules::GroupedCode(code);
  const float character = atlas.Get('W').advance;
  // Boxes from a little over one group wide to a little under the whole code.
  for (float groups : {1.3f, 2.5f, 3.2f, 5.6f}) {
    SCOPED_TRACE(groups);
    std::vector<PlacedGlyph> glyphs;
    TextStyle style;
    style.pixelSize = 20.0f;
    style.alignment = TextAlign::Left;
    style.wrap = true;
    const PixelRect box{0.0f, 0.0f, groups * 5.0f * character, 400.0f};
    const TextExtent extent = layout.Layout(atlas, grouped, box, style, glyphs);
    ASSERT_EQ(glyphs.size(), code.size()) << "every character drawn once, no space drawn";
    // Glyphs by line, in the order laid: a line starts where a glyph goes back to the left.
    std::vector<int> perLine;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (i == 0 || glyphs[i].min.x < glyphs[i - 1].min.x) perLine.push_back(0);
      ++perLine.back();
    }
    EXPECT_EQ(static_cast<int>(perLine.size()), extent.lines);
    EXPECT_GT(extent.lines, 1);
    for (size_t line = 0; line + 1 < perLine.size(); ++line)
      EXPECT_EQ(perLine[line] % 4, 0) << "line " << line << " holds whole groups";
  }
}

}  // namespace
}  // namespace tl
