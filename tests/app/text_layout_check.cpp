#include "tests/app/text_layout_check.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "render/font_cache.h"
#include "render/renderer.h"
#include "render/text_layout.h"
#include "render/ui_text_fit.h"

namespace tl {
namespace {

// Letters may reach this many pixels past a box: the rounding of glyph places.
constexpr float kSlack = 1.5f;

// One text as drawn: the box its letters cover, the boxes it must keep to, the screen it is on.
struct SetText {
  const Object* object = nullptr;
  PixelRect ink;
  PixelRect own;
  // The nearest button, card or panel the text stands on (itself included), or none.
  const Object* holder = nullptr;
  PixelRect held;
  // The menu screen that holds it, or null for the game's own interface.
  const Object* layer = nullptr;
  // Set at the whole letter height the text size asks for.
  bool fullSize = false;
};

std::string NameOf(const Object& object) {
  std::string path = object.name();
  for (const Object* above = object.parent(); above && above->parent(); above = above->parent())
    path = above->name() + "/" + path;
  return path;
}

std::string Describe(const PixelRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%.0f,%.0f %.0fx%.0f", r.x, r.y, r.w, r.h);
  return text;
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  const float across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return across > kSlack && down > kSlack;
}

bool Holds(const Object& object) {
  if (object.Get<UiButton>() || object.Get<UiImage>()) return true;
  const UiPanel* panel = object.Get<UiPanel>();
  return panel && panel->colour.a > 0.0f;
}

// The screen or card over the game that `object` stands in (a top element of the canvas that
// covers the screen or holds the pointer), if any.
const Object* LayerOf(const Object& object) {
  const Object* top = &object;
  while (top->parent() && top->parent()->parent() && !top->parent()->Get<UiCanvas>())
    top = top->parent();
  const UiRect* rect = top->Get<UiRect>();
  const UiPanel* panel = top->Get<UiPanel>();
  return (rect && rect->fillParent) || (panel && panel->blocksPointer) ? top : nullptr;
}

void Collect(const Object& object, const Scene& scene, float textScale, TextLayout& layout,
             std::vector<PlacedGlyph>& glyphs, std::vector<SetText>& out) {
  if (!object.Shown()) return;
  const UiText* text = object.Get<UiText>();
  const UiRect* rect = object.Get<UiRect>();
  if (text && rect && !text->text.empty() && text->colour.a > 0.0f) {
    const glm::vec2 screen = scene.screenSize();
    SetText set;
    set.object = &object;
    set.own = rect->ScreenRect(screen);
    const UiTextSetting setting =
        SetUiText(InterfaceFonts(), layout, *text, set.own, rect->Scale(screen), textScale);
    set.fullSize = setting.style.pixelSize >=
                   text->fontSize * rect->Scale(screen) * std::max(textScale, 1.0f) * 0.999f;
    glyphs.clear();
    if (setting.atlas)
      layout.Layout(setting.atlas->glyphs, text->text, set.own, setting.style, glyphs);
    if (!glyphs.empty()) {
      glm::vec2 low = glyphs.front().min, high = glyphs.front().max;
      for (const PlacedGlyph& glyph : glyphs) {
        low = glm::min(low, glyph.min);
        high = glm::max(high, glyph.max);
      }
      set.ink = {low.x, low.y, high.x - low.x, high.y - low.y};
      for (const Object* up = &object; up; up = up->parent())
        if (Holds(*up) && up->Get<UiRect>()) {
          set.holder = up;
          set.held = up->Get<UiRect>()->ScreenRect(screen);
          break;
        }
      set.layer = LayerOf(object);
      out.push_back(set);
    }
  }
  for (const auto& child : object.children())
    Collect(*child, scene, textScale, layout, glyphs, out);
}

}  // namespace

FontCache& InterfaceFonts() {
  static FontCache fonts(RendererSetup{}.regularFont, RendererSetup{}.boldFont,
                         RendererSetup{}.monoFont);
  return fonts;
}

TextLayoutReport CheckTextLayout(const Scene& scene, const std::string& where) {
  const UiCanvas* canvas = scene.FindSingle<UiCanvas>();
  const float textScale = canvas ? canvas->textScale : 1.0f;
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
  std::vector<SetText> texts;
  Collect(scene.root(), scene, textScale, layout, glyphs, texts);

  TextLayoutReport report;
  std::vector<std::string>& faults = report.faults;
  report.texts = static_cast<int>(texts.size());
  for (const SetText& text : texts) report.fullSize += text.fullSize ? 1 : 0;
  const auto say = [&](const SetText& text, const std::string& what) {
    faults.push_back(where + ": " + NameOf(*text.object) + " (" + Describe(text.ink) + ") " + what);
  };
  const glm::vec2 size = scene.screenSize();
  const PixelRect screen{0.0f, 0.0f, size.x, size.y};
  for (const SetText& text : texts) {
    if (text.own.w > 0.0f && text.own.h > 0.0f && !Inside(text.ink, text.own))
      say(text, "leaves its box " + Describe(text.own));
    if (text.holder && text.holder != text.object && !Inside(text.ink, text.held))
      say(text, "leaves " + NameOf(*text.holder) + " " + Describe(text.held));
    if (!Inside(text.ink, screen)) say(text, "leaves the screen");
  }
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b)
      if (texts[a].layer == texts[b].layer && Overlap(texts[a].ink, texts[b].ink))
        say(texts[a], "overlaps " + NameOf(*texts[b].object) + " (" + Describe(texts[b].ink) + ")");
  return report;
}

}  // namespace tl
