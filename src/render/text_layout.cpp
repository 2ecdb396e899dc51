#include "render/text_layout.h"

#include <cmath>
#include <string_view>

namespace tl {
namespace {

float AlignmentShare(TextAlign alignment) {
  switch (alignment) {
    case TextAlign::Left:
      return 0.0f;
    case TextAlign::Right:
      return 1.0f;
    case TextAlign::Centre:
      break;
  }
  return 0.5f;
}

// Chinese and Japanese characters and their punctuation: lines may break between them, since
// their texts have no spaces.
bool IsCjk(uint32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsIn(uint32_t c, std::u32string_view set) {
  return set.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Closing punctuation and small kana stay on the line of the character before them; opening
// brackets on the line of the one after.
bool StaysWithPrevious(uint32_t c) {
  return IsIn(c, U"、。，．：；？！）」』】〉》ーっゃゅょッャュョ…)]}.,:;!?%");
}
bool StaysWithNext(uint32_t c) {
  return IsIn(c, U"（「『【〈《([{");
}

// True when a line may break between `before` and `after` without a space: beside a CJK
// character, unless punctuation holds them together or a number would part from its counter.
bool BreaksBetween(uint32_t before, uint32_t after) {
  if (!IsCjk(before) && !IsCjk(after)) return false;
  if (StaysWithPrevious(after) || StaysWithNext(before)) return false;
  const bool digitBefore = before >= '0' && before <= '9';
  const bool digitAfter = after >= '0' && after <= '9';
  return !digitBefore && !digitAfter;
}

}  // namespace

// Trailing spaces are left out of the width, so a right-aligned line ends at its last letter.
float TextLayout::Measure(GlyphAtlas& atlas, float scale, size_t begin, size_t end) {
  while (end > begin && codepoints_[end - 1] == ' ') --end;
  float pen = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) pen += atlas.Kerning(codepoints_[i - 1], codepoints_[i]) * scale;
    pen += atlas.Get(codepoints_[i]).advance * scale;
  }
  return pen;
}

void TextLayout::BreakLines(GlyphAtlas& atlas, float scale, float maxWidth, bool wrap) {
  const size_t n = codepoints_.size();
  size_t begin = 0;
  while (begin <= n) {
    size_t end = n;
    size_t next = n + 1;
    // The last place the line may end, and where the next one then starts.
    size_t breakAt = n;
    size_t resumeAt = n;
    float pen = 0.0f;
    for (size_t i = begin; i < n; ++i) {
      uint32_t cp = codepoints_[i];
      if (cp == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      float advance = atlas.Get(cp).advance * scale;
      if (i > begin) advance += atlas.Kerning(codepoints_[i - 1], cp) * scale;
      const bool breaksHere = i > begin && BreaksBetween(codepoints_[i - 1], cp);
      if (wrap && cp != ' ' && i > begin && pen + advance > maxWidth) {
        const bool earlier = !breaksHere && breakAt < n;
        end = earlier ? breakAt : i;
        next = earlier ? resumeAt : i;
        while (next < n && codepoints_[next] == ' ') ++next;
        break;
      }
      if (cp == ' ') {
        breakAt = i;
        resumeAt = i + 1;
      } else if (breaksHere) {
        breakAt = resumeAt = i;
      }
      pen += advance;
    }
    lines_.push_back({begin, end, Measure(atlas, scale, begin, end)});
    begin = next;
  }
}

TextExtent TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, const PixelRect& box,
                              const TextStyle& style, std::vector<PlacedGlyph>& out) {
  codepoints_.clear();
  lines_.clear();
  DecodeUtf8(text, codepoints_);
  const float scale = style.pixelSize / static_cast<float>(atlas.pixelSize());
  BreakLines(atlas, scale, box.w, style.wrap && box.w > 0.0f);

  const float ascent = atlas.ascent() * scale;
  const float lineHeight = atlas.lineHeight() * scale;
  const float blockHeight = (atlas.ascent() - atlas.descent()) * scale +
                            lineHeight * static_cast<float>(lines_.size() - 1);
  const float share = AlignmentShare(style.alignment);
  auto place = [&style](float v) { return style.snap ? std::round(v) : v; };

  TextExtent extent;
  extent.lines = static_cast<int>(lines_.size());
  extent.size.y = blockHeight;
  float baseline = box.y + (box.h - blockHeight) * 0.5f + ascent;
  for (const Line& line : lines_) {
    extent.size.x = std::max(extent.size.x, line.width);
    float pen = box.x + (box.w - line.width) * share;
    // Only a copy is rounded, so rounding errors do not add up from line to line.
    float lineBase = place(baseline);
    for (size_t i = line.begin; i < line.end; ++i) {
      uint32_t cp = codepoints_[i];
      if (i > line.begin) pen += atlas.Kerning(codepoints_[i - 1], cp) * scale;
      const Glyph& glyph = atlas.Get(cp);
      if (glyph.width > 0.0f) {
        PlacedGlyph placed;
        placed.min = {place(pen + glyph.left * scale), lineBase + glyph.top * scale};
        if (style.snap) placed.min.y = std::round(placed.min.y);
        placed.max = placed.min + glm::vec2(glyph.width, glyph.height) * scale;
        placed.atlasMin = {glyph.atlasX, glyph.atlasY};
        placed.atlasMax = placed.atlasMin + glm::vec2(glyph.width, glyph.height);
        out.push_back(placed);
      }
      pen += glyph.advance * scale;
    }
    baseline += lineHeight;
  }
  return extent;
}

float TextLayout::FittedSize(GlyphAtlas& atlas, std::string_view text, const PixelRect& box,
                             const TextStyle& style, float least) {
  if (box.w <= 0.0f || style.pixelSize <= least) return style.pixelSize;
  TextStyle trial = style;
  trial.snap = false;
  // A one-line text shrinks by what it overflows; wrapped lines break anew at each size, so
  // those are tried a step at a time.
  constexpr float kStep = 0.95f;
  constexpr int kMostTries = 16;
  float size = style.pixelSize;
  for (int tries = 0; tries < kMostTries && size > least; ++tries) {
    trial.pixelSize = size;
    trial_.clear();
    const TextExtent extent = Layout(atlas, text, box, trial, trial_);
    const float across = extent.size.x > box.w ? box.w / extent.size.x : 1.0f;
    const float down = box.h > 0.0f && extent.size.y > box.h ? box.h / extent.size.y : 1.0f;
    if (across >= 1.0f && down >= 1.0f) return size;
    const float shrink = extent.lines > 1 ? kStep : std::min(across, down) * 0.999f;
    size = std::max(least, size * std::min(shrink, kStep + (1.0f - kStep) * 0.5f));
  }
  return std::max(size, least);
}

}  // namespace tl
