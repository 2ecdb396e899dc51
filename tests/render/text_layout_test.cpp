#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/font.h"
#include "render/text_layout.h"

namespace tl {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font face is loaded once and shared by the suite, while every test gets its own atlas,
// layout and glyph list. The atlas initialiser dereferences face_, so the face must exist before a
// fixture object is built; SetUpTestSuite runs early enough for that.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { face_ = std::make_unique<FontFace>(kFont); }
  static void TearDownTestSuite() { face_.reset(); }

  // Lays out `text` at 20 pixels in `box`.
  TextExtent Lay(const std::string& text, PixelRect box, TextAlign alignment, bool wrap) {
    // Left and Right must see the latest text only, so quads of an earlier call in the same test
    // are dropped first.
    glyphs.clear();
    TextStyle style;
    // Matches the pixel size the atlas is built with, which the whole-pixel test relies on.
    style.pixelSize = 20.0f;
    style.alignment = alignment;
    style.wrap = wrap;
    return layout.Layout(atlas, text, box, style, glyphs);
  }
  // With no glyphs this gives plus infinity and Right gives minus infinity, so an upper bound on
  // Right holds for empty text.
  float Left() const {
    float x = INFINITY;
    for (const auto& g : glyphs) x = std::min(x, g.min.x);
    return x;
  }
  float Right() const {
    float x = -INFINITY;
    for (const auto& g : glyphs) x = std::max(x, g.max.x);
    return x;
  }

  static std::unique_ptr<FontFace> face_;
  GlyphAtlas atlas{*face_, 20};
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
};

std::unique_ptr<FontFace> TextLayoutTest::face_;

TEST_F(TextLayoutTest, LinesAlignAcrossTheBoxAndCentreInItsHeight) {
  const PixelRect box{100.0f, 50.0f, 300.0f, 80.0f};
  struct Case {
    TextAlign alignment;
    const char* name;
  };
  for (const Case& c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Centre, "centre"},
                        Case{TextAlign::Right, "right"}}) {
    TextExtent extent = Lay("Level 12", box, c.alignment, false);
    ASSERT_EQ(glyphs.size(), 7u) << c.name;  // the space has no quad
    EXPECT_EQ(extent.lines, 1);
    float spareLeft = Left() - box.x;
    float spareRight = box.x + box.w - Right();
    switch (c.alignment) {
      case TextAlign::Left:
        EXPECT_NEAR(spareLeft, 1.0f, 2.0f);
        break;
      case TextAlign::Right:
        EXPECT_NEAR(spareRight, 1.0f, 2.0f);
        break;
      case TextAlign::Centre:
        EXPECT_NEAR(spareLeft, spareRight, 3.0f);
        break;
    }
    // Centring is judged by the ink, not the line height. The text has no descenders, and the
    // middle of its quads must lie within 3 pixels of y = 50 + 40 = 90.
    float top = INFINITY, bottom = -INFINITY;
    for (const auto& g : glyphs) {
      top = std::min(top, g.min.y);
      bottom = std::max(bottom, g.max.y);
    }
    EXPECT_NEAR((top + bottom) * 0.5f, box.y + box.h * 0.5f, 3.0f) << c.name;
  }
}

TEST_F(TextLayoutTest, ZeroWidthBoxAlignsAgainstItsPoint) {
  // With no width to share out, the alignment decides which side of x = 200 the text lies on:
  // after it, before it, or astride it.
  const PixelRect point{200.0f, 40.0f, 0.0f, 0.0f};
  Lay("42", point, TextAlign::Left, false);
  EXPECT_NEAR(Left(), 200.0f, 3.0f);
  Lay("42", point, TextAlign::Right, false);
  EXPECT_NEAR(Right(), 200.0f, 3.0f);
  Lay("42", point, TextAlign::Centre, false);
  EXPECT_NEAR((Left() + Right()) * 0.5f, 200.0f, 2.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
  const PixelRect box{0.0f, 0.0f, 120.0f, 200.0f};
  const std::string text = "Place a path to connect the mill to your city";
  TextExtent wrapped = Lay(text, box, TextAlign::Left, true);
  EXPECT_GE(wrapped.lines, 3);
  // The quads get one pixel of slack, but the measured size must fit the box exactly.
  EXPECT_LE(Right(), box.w + 1.0f);
  EXPECT_LE(wrapped.size.x, box.w);
  // Every non-space character is drawn exactly once.
  size_t letters = std::count_if(text.begin(), text.end(), [](char ch) { return ch != ' '; });
  EXPECT_EQ(glyphs.size(), letters);

  // Without wrapping, the same text stays on one line and runs past the box; it is neither cut nor
  // shrunk.
  TextExtent single = Lay(text, box, TextAlign::Left, false);
  EXPECT_EQ(single.lines, 1);
  EXPECT_GT(Right(), box.w);
}

// A text asked larger than its box holds is brought down until it fits, across for one line and
// down for wrapped lines, but never below the least size; one that fits keeps its size.
TEST_F(TextLayoutTest, FittedSizeKeepsTheTextInItsBoxDownToTheLeast) {
  struct Case {
    const char* name;
    std::string text;
    PixelRect box;
    bool wrap;
    float asked;
    float least;
  };
  const std::string sentence = "Place a path to connect the mill to your city";
  const Case cases[] = {
      {"one line too wide", "Enter a code", {0.0f, 0.0f, 120.0f, 60.0f}, false, 30.0f, 10.0f},
      {"wrapped lines too tall", sentence, {0.0f, 0.0f, 200.0f, 90.0f}, true, 30.0f, 8.0f},
      {"one line too tall", "OK", {0.0f, 0.0f, 200.0f, 20.0f}, false, 30.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style;
    style.pixelSize = c.asked;
    style.wrap = c.wrap;
    const float fitted = layout.FittedSize(atlas, c.text, c.box, style, c.least);
    EXPECT_LT(fitted, c.asked);
    EXPECT_GE(fitted, c.least);
    style.pixelSize = fitted;
    glyphs.clear();
    const TextExtent extent = layout.Layout(atlas, c.text, c.box, style, glyphs);
    EXPECT_LE(extent.size.x, c.box.w + 0.5f);
    EXPECT_LE(extent.size.y, c.box.h + 0.5f);
    // Not brought down much further than needed.
    EXPECT_GT(std::max(extent.size.x / c.box.w, extent.size.y / c.box.h), 0.85f);
  }
  TextStyle roomy;
  roomy.pixelSize = 30.0f;
  EXPECT_EQ(layout.FittedSize(atlas, "OK", {0.0f, 0.0f, 400.0f, 100.0f}, roomy, 10.0f), 30.0f);
  // Held at the least size even where that does not fit.
  EXPECT_EQ(layout.FittedSize(atlas, sentence, {0.0f, 0.0f, 50.0f, 20.0f}, roomy, 20.0f), 20.0f);
}

TEST_F(TextLayoutTest, LineBreaksAndOverlongWords) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    int lines;
  };
  // Line feeds break lines even with wrapping off. A trailing one opens an empty second line,
  // empty text still counts as one line, and a row of spaces at a wrap gives one break, not
  // several.
  const Case cases[] = {
      {"one\ntwo\nthree", 500.0f, false, 3},
      {"one\n", 500.0f, true, 2},
      {"", 500.0f, true, 1},
      {"a   b", 12.0f, true, 2},
  };
  for (const Case& c : cases) {
    TextExtent extent =
        Lay(c.text, PixelRect{0.0f, 0.0f, c.width, 100.0f}, TextAlign::Left, c.wrap);
    EXPECT_EQ(extent.lines, c.lines) << c.text;
    if (c.wrap) {
      EXPECT_LE(Right(), c.width + 1.0f) << c.text;
    }
  }
  // A word longer than the width breaks inside itself rather than overflowing.
  const std::string word = "Supercalifragilistic";
  // Measures the natural width of the word, since nothing limits an unwrapped line.
  TextExtent whole = Lay(word, PixelRect{0.0f, 0.0f, 0.0f, 100.0f}, TextAlign::Left, false);
  TextExtent broken = Lay(word, PixelRect{0.0f, 0.0f, 60.0f, 100.0f}, TextAlign::Left, true);
  // The fewest lines that could hold the word: a width of 190, say, needs ceil(190 / 60) = 4.
  EXPECT_GE(broken.lines, static_cast<int>(std::ceil(whole.size.x / 60.0f)));
  EXPECT_LE(Right(), 61.0f);
  // One quad per letter also means that no hyphen is added at the breaks.
  EXPECT_EQ(glyphs.size(), word.size());
}

TEST_F(TextLayoutTest, GlyphsSitOnWholePixelsAtTheAtlasSize) {
  // The fractional origin would put every quad between pixels if the layout did not round.
  Lay("Crisp text", PixelRect{10.3f, 7.7f, 0.0f, 0.0f}, TextAlign::Left, false);
  ASSERT_FALSE(glyphs.empty());
  for (const auto& g : glyphs) {
    EXPECT_EQ(g.min.x, std::round(g.min.x));
    EXPECT_EQ(g.min.y, std::round(g.min.y));
    // One screen pixel per atlas texel.
    EXPECT_EQ(g.max.x - g.min.x, g.atlasMax.x - g.atlasMin.x);
  }
}

TEST_F(TextLayoutTest, MissingCharactersShowAsQuestionMarks) {
  Lay("?", PixelRect{}, TextAlign::Left, false);
  ASSERT_EQ(glyphs.size(), 1u);
  // Copied, because the next Lay call clears the list.
  PlacedGlyph question = glyphs[0];
  // A character the font lacks, and a malformed byte.
  for (const char* text : {"\xe4\xb8\xad", "\x80"}) {
    Lay(text, PixelRect{}, TextAlign::Left, false);
    ASSERT_EQ(glyphs.size(), 1u) << text;
    // Only the character the font lacks must share the question mark's atlas cell. The malformed
    // byte decodes to U+FFFD, for which one glyph of whatever look is enough.
    if (std::string(text) == "\xe4\xb8\xad") {
      EXPECT_EQ(glyphs[0].atlasMin, question.atlasMin);
    }
  }
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    const char* text;
    std::vector<uint32_t> codepoints;
  };
  // Well-formed input joins the payload bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. In the overlong
  // and surrogate cases each byte becomes its own U+FFFD, and decoding picks up again at the next
  // good byte, as the z shows.
  const Case cases[] = {
      {"A\xc3\xa9", {'A', 0xE9}},
      {"\xe2\x80\x94", {0x2014}},
      {"\xf0\x9f\x8e\x86", {0x1F386}},
      {"\xc3", {0xFFFD}},
      {"\xc0\xaf", {0xFFFD, 0xFFFD}},              // an overlong form
      {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"a\xffz", {'a', 0xFFFD, 'z'}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out;
    DecodeUtf8(c.text, out);
    EXPECT_EQ(out, c.codepoints) << c.text;
  }
}

TEST_F(TextLayoutTest, AtlasGrowsWithoutMovingGlyphs) {
  GlyphAtlas big(*face_, 64);
  // Held by value, so it keeps the position from before the atlas grows.
  const Glyph first = big.Get('A');
  const int startHeight = big.height();
  big.MarkClean();
  // Asks for 350 code points, 0x21 to 0x17E, at 64 pixels, to outgrow the starting height.
  for (uint32_t cp = 0x21; cp < 0x17F; ++cp) big.Get(cp);
  EXPECT_GT(big.height(), startHeight);
  EXPECT_TRUE(big.grown());
  const Glyph& again = big.Get('A');
  EXPECT_EQ(again.atlasX, first.atlasX);
  EXPECT_EQ(again.atlasY, first.atlasY);
  // The glyph's pixels are still in place: some coverage inside its box.
  int covered = 0;
  // Pixels are one coverage byte each, row after row, so the index is row times atlas width plus
  // column.
  for (int y = 0; y < static_cast<int>(again.height); ++y)
    for (int x = 0; x < static_cast<int>(again.width); ++x)
      covered += big.pixels()[(static_cast<size_t>(again.atlasY) + y) * big.width() +
                              static_cast<size_t>(again.atlasX) + x] > 128;
  EXPECT_GT(covered, 50);
}

TEST(FontFaceTest, UnreadableFontsAreReportedInASentence) {
  // One path does not exist, and the other is a file that is no font; both must throw, naming the
  // path.
  for (const char* path : {"/no/such/font.ttf", "/etc/hostname"}) {
    try {
      FontFace face(path);
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& failure) {
      std::string message = failure.what();
      EXPECT_NE(message.find(path), std::string::npos);
      EXPECT_EQ(message.back(), '.');
    }
  }
}

}  // namespace
}  // namespace tl
