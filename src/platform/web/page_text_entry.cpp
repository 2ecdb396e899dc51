#include "platform/web/page_text_entry.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text_field.h"

namespace tl {
namespace {

// A phone's browser zooms into an input whose letters are smaller than this, in CSS pixels.
constexpr float kSmallestLetters = 16.0f;

// The input is made on first use; typing marks it changed, Enter marks it submitted.
// clang-format off
EM_JS(void, EntryPlace, (double x, double y, double w, double h, double letters,
                         const char* placeholder), {
  let entry = Module["tidelandsEntry"];
  if (!entry) {
    entry = document.createElement("input");
    entry.id = "entry";
    entry.type = "text";
    entry.autocomplete = "off";
    entry.spellcheck = false;
    entry.setAttribute("autocapitalize", "off");
    entry.setAttribute("autocorrect", "off");
    entry.setAttribute("enterkeyhint", "go");
    entry.setAttribute("aria-label", "Level code");
    Object.assign(entry.style, {
      position: "fixed", boxSizing: "border-box", margin: "0", padding: "0 0.4em", border: "0",
      outline: "none", background: "transparent", color: "#ffffff", textAlign: "center",
      font: "700 16px system-ui, sans-serif", caretColor: "#ffffff",
      userSelect: "text", webkitUserSelect: "text", touchAction: "manipulation",
    });
    entry.style.setProperty("-webkit-touch-callout", "default");
    entry.addEventListener("input", () => { Module["tidelandsEntryChanged"] = true; });
    entry.addEventListener("keydown", (event) => {
      if (event.key === "Enter") { Module["tidelandsEntrySubmitted"] = true; event.preventDefault(); }
    });
    // A named region holds it, so a screen reader finds it among the page's landmarks.
    const region = document.createElement("div");
    region.setAttribute("role", "region");
    region.setAttribute("aria-label", "Enter a code");
    region.appendChild(entry);
    document.body.appendChild(region);
    Module["tidelandsEntry"] = entry;
  }
  Object.assign(entry.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px",
                               fontSize: letters + "px" });
  entry.placeholder = UTF8ToString(placeholder);
  entry.hidden = false;
});

EM_JS(void, EntryHide, (), {
  const entry = Module["tidelandsEntry"];
  if (!entry) return;
  entry.blur();
  entry.hidden = true;
});

// The input's text when it changed since the last call, else null.
EM_JS(char*, EntryTakeChange, (), {
  if (!Module["tidelandsEntryChanged"]) return 0;
  Module["tidelandsEntryChanged"] = false;
  return allocateUTF8(Module["tidelandsEntry"].value);
});

// Reading clears the mark, so one press of Enter submits once.
EM_JS(int, EntryTakeSubmit, (), {
  const submitted = Module["tidelandsEntrySubmitted"] ? 1 : 0;
  Module["tidelandsEntrySubmitted"] = false;
  return submitted;
});

EM_JS(void, EntrySetValue, (const char* value), {
  const entry = Module["tidelandsEntry"];
  if (entry) entry.value = UTF8ToString(value);
});

EM_JS(void, EntryFocus, (), {
  const entry = Module["tidelandsEntry"];
  if (entry && document.activeElement !== entry) entry.focus();
});

EM_JS(int, EntryFocused, (), {
  const entry = Module["tidelandsEntry"];
  return entry && !entry.hidden && document.activeElement === entry ? 1 : 0;
});
// clang-format on

}  // namespace

UiTextField* PageTextEntry::Field() {
  if (!field_) field_ = scene_.FindSingle<UiTextField>();
  return field_.get();
}

void PageTextEntry::Hide() {
  if (!shown_) return;
  shown_ = false;
  EntryHide();
}

bool PageTextEntry::HasKeyboard() const {
  return shown_ && EntryFocused() != 0;
}

void PageTextEntry::Follow(glm::vec2 density, glm::dvec2 canvasOrigin) {
  UiTextField* field = Field();
  const UiRect* rect = field ? field->object().Get<UiRect>() : nullptr;
  if (!field || !rect || !field->object().Shown()) {
    fieldFocused_ = false;
    Hide();
    return;
  }
  field->drawsText = false;
  const PixelRect area = rect->ScreenRect(scene_.screenSize());
  if (!shown_ || !(area == placed_)) {
    const UiText* shownText = field->display.get();
    const float letters = shownText ? shownText->fontSize * rect->Scale(scene_.screenSize()) : 0.0f;
    EntryPlace(canvasOrigin.x + area.x / density.x, canvasOrigin.y + area.y / density.y,
               area.w / density.x, area.h / density.y,
               std::max(kSmallestLetters, letters / density.y * 0.75f), field->placeholder.c_str());
    if (!shown_) {
      field->Refresh();
      value_.clear();
      EntrySetValue(field->text.c_str());
      value_ = field->text;
    }
    shown_ = true;
    placed_ = area;
  }

  if (char* typed = EntryTakeChange()) {
    field->SetText(typed);
    const bool filtered = field->text != typed;
    std::free(typed);
    if (filtered) EntrySetValue(field->text.c_str());
    value_ = field->text;
  } else if (field->text != value_) {
    EntrySetValue(field->text.c_str());
    value_ = field->text;
  }

  // The game focusing its field hands the keyboard to the input; a tap on the input tells the
  // field. A keyboard the player put away stays away until the field is focused anew.
  const bool inputFocused = EntryFocused() != 0;
  if (field->Focused() && !fieldFocused_) EntryFocus();
  if (inputFocused && !field->Focused()) field->Focus();
  fieldFocused_ = field->Focused();

  if (EntryTakeSubmit()) field->Submit();
}

}  // namespace tl
