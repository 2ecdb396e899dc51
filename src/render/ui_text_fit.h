#pragma once

#include "engine/interface.h"
#include "render/font_cache.h"
#include "render/text_layout.h"

namespace tl {

// How an interface text is set: the atlas of its letter height (null without a font) and its
// style, that height in pixels included.
struct UiTextSetting {
  FontAtlas* atlas = nullptr;
  TextStyle style;
};

// The face `text` is set in: monospaced for codes, else bold or regular.
FontStyle FaceOf(const UiText& text);

// How `text` is set in `box` (pixels) at `unitPixels` pixels per reference pixel: at its letter
// height times `textScale`, brought down as far as its box needs but never below its own letter
// height, so a larger text size never takes a text out of a box it fitted. The renderer and the
// layout checks both set texts through it.
UiTextSetting SetUiText(FontCache& fonts, TextLayout& layout, const UiText& text,
                        const PixelRect& box, float unitPixels, float textScale);

}  // namespace tl
