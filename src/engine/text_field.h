#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/pointer_target.h"
#include "engine/ref.h"

namespace tl {

class Scene;
class UiText;

// A one-line text entry over its object's `UiRect`: a press focuses it, typed or pasted text is
// appended at its end, Backspace takes the last character away and Enter submits it. The text is
// shown in `display` (with a caret while focused), or the placeholder, dimmed, while it is empty.
class UiTextField : public ComponentOf<UiTextField>, public PointerTarget {
 public:
  // The text typed so far.
  std::string text;
  // Shown dimmed while the text is empty.
  std::string placeholder;
  // The longest text the field holds, in characters; the rest of a longer paste is dropped.
  size_t maxLength = 200;
  // Which characters may be typed; the others are left out. Empty: every printable one.
  std::function<bool(char32_t)> accepts;
  // Called after the text changed, and when Enter is pressed.
  std::function<void()> onChange;
  std::function<void()> onSubmit;
  // The interface text that shows the field, and its colours for text and placeholder.
  Ref<UiText> display;
  glm::vec4 textColour{1.0f};
  glm::vec4 placeholderColour{1.0f, 1.0f, 1.0f, 0.5f};
  // False while the platform lays a field of its own over this one (a browser page's input,
  // which the phone's keyboard and paste menu work with): `display` then stays empty.
  bool drawsText = true;

  // True while typed text goes here.
  bool Focused() const { return focused_; }
  // Takes the keyboard from every other field of the scene.
  void Focus();
  void Blur();
  // Appends the accepted characters of UTF-8 `typed` while there is room; line breaks and other
  // control characters are never taken.
  void Type(std::string_view typed);
  // Removes the last character.
  void Erase();
  // Replaces the whole text with the accepted characters of `value` (a platform's own field).
  void SetText(std::string_view value);
  // Enter: calls `onSubmit`.
  void Submit();
  // Brings `display` up to date with the text, the caret and the placeholder.
  void Refresh();

  void OnStart() override { Refresh(); }
  // True when the field is shown and `screenPoint` lies in its rectangle.
  bool CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const override;
  // A press that comes up inside focuses the field.
  void OnPointerRelease(bool inside) override;

 private:
  // `kept` followed by the characters of `typed` the field takes, up to its length.
  std::string Accepted(std::string kept, std::string_view typed) const;
  // Makes `value` the text; a change refreshes the display and is reported.
  void Replace(std::string value);

  bool focused_ = false;
};

// The shown field that has the keyboard, or null.
UiTextField* FocusedTextField(const Scene& scene);

// Keys that edit text rather than type it.
enum class EditKey { Backspace, Enter };

// Typed or pasted text for the focused field; false (nothing done) when no field has the keyboard.
bool TypeText(Scene& scene, std::string_view typed);
// An editing key for the focused field; false when no field has the keyboard.
bool PressEditKey(Scene& scene, EditKey key);

}  // namespace tl
