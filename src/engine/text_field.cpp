#include "engine/text_field.h"

#include <utility>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/utf8.h"

namespace tl {
namespace {

// Shown after the text while the field has the keyboard.
constexpr std::string_view kCaret = "|";

// Includes U+FFFD, which DecodeUtf8 yields for malformed bytes, so broken input is dropped rather
// than shown.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFFFD;
}

// The number of characters (code points) in well-formed UTF-8 `text`.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

void UiTextField::Focus() {
  // Hidden fields are included, so one that was hidden while focused cannot regain the keyboard
  // when shown again.
  for (UiTextField* other : scene().root().GetInChildren<UiTextField>(true))
    if (other != this) other->Blur();
  focused_ = true;
  Refresh();
}

void UiTextField::Blur() {
  if (!focused_) return;
  focused_ = false;
  Refresh();
}

std::string UiTextField::Accepted(std::string kept, std::string_view typed) const {
  std::vector<uint32_t> characters;
  DecodeUtf8(typed, characters);
  size_t count = CharacterCount(kept);
  for (uint32_t c : characters) {
    if (count >= maxLength) break;
    // Refused characters use up no room: with maxLength 3, "ab" plus a line break and "cd" gives
    // "abc".
    if (IsControl(c) || (accepts && !accepts(c))) continue;
    AppendUtf8(c, kept);
    ++count;
  }
  return kept;
}

void UiTextField::Type(std::string_view typed) {
  Replace(Accepted(text, typed));
}

void UiTextField::Erase() {
  if (text.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte "é" goes whole.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  Replace(text.substr(0, end));
}

void UiTextField::SetText(std::string_view value) {
  Replace(Accepted("", value));
}

void UiTextField::Submit() {
  if (onSubmit) onSubmit();
}

void UiTextField::Replace(std::string value) {
  if (value == text) return;
  text = std::move(value);
  Refresh();
  // Runs last, so the handler sees the new text already stored and displayed.
  if (onChange) onChange();
}

void UiTextField::Refresh() {
  UiText* shown = display.get();
  if (!shown) return;
  if (!drawsText) {
    shown->text.clear();
    return;
  }
  const bool empty = text.empty();
  // An empty field shows its placeholder, dimmed, after the caret while it has the keyboard.
  const std::string caret(focused_ ? kCaret : "");
  shown->text = empty ? caret + placeholder : text + caret;
  shown->colour = empty ? placeholderColour : textColour;
}

bool UiTextField::CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  return ShownAndInside(*this, screenPoint, screenSize);
}

void UiTextField::OnPointerRelease(bool inside) {
  if (inside) Focus();
}

UiTextField* FocusedTextField(const Scene& scene) {
  // Searches shown fields only: a hidden one keeps its flag but receives no keys.
  for (UiTextField* field : scene.root().GetInChildren<UiTextField>())
    if (field->Focused()) return field;
  return nullptr;
}

bool TypeText(Scene& scene, std::string_view typed) {
  UiTextField* field = FocusedTextField(scene);
  if (!field) return false;
  field->Type(typed);
  return true;
}

bool PressEditKey(Scene& scene, EditKey key) {
  UiTextField* field = FocusedTextField(scene);
  if (!field) return false;
  if (key == EditKey::Backspace)
    field->Erase();
  else
    field->Submit();
  return true;
}

}  // namespace tl
