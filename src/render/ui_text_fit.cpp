#include "render/ui_text_fit.h"

#include <algorithm>

namespace tl {

FontStyle FaceOf(const UiText& text) {
  if (text.monospace) return FontStyle::Mono;
  return text.bold ? FontStyle::Bold : FontStyle::Regular;
}

UiTextSetting SetUiText(FontCache& fonts, TextLayout& layout, const UiText& text,
                        const PixelRect& box, float unitPixels, float textScale) {
  UiTextSetting setting;
  const float own = text.fontSize * unitPixels;
  setting.style.pixelSize = own * std::max(textScale, 1.0f);
  setting.style.alignment = text.alignment;
  setting.style.wrap = text.wrap;
  setting.atlas = fonts.Get(FaceOf(text), setting.style.pixelSize);
  if (setting.atlas && setting.style.pixelSize > own) {
    setting.style.pixelSize =
        layout.FittedSize(setting.atlas->glyphs, text.text, box, setting.style, own);
    setting.atlas = fonts.Get(FaceOf(text), setting.style.pixelSize);
  }
  return setting;
}

}  // namespace tl
