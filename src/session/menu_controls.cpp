#include "session/menu_controls.h"

#include <utility>

#include "engine/object.h"

namespace tl {

void SetText(const Ref<UiText>& text, std::string value) {
  if (UiText* shown = text.get(); shown && shown->text != value) shown->text = std::move(value);
}

void SetAlpha(Object* control, float alpha) {
  if (!control) return;
  for (UiImage* image : control->GetInChildren<UiImage>(true)) image->colour.a = alpha;
  for (UiText* text : control->GetInChildren<UiText>(true)) text->colour.a = alpha;
}

}  // namespace tl
