#pragma once

#include <string>

#include "engine/interface.h"
#include "engine/ref.h"

namespace tl {

class Object;

// Shows `value` in `text`, if the text is still there and does not show it already.
void SetText(const Ref<UiText>& text, std::string value);

// Gives every picture and text of `control` (null for none) the opacity `alpha`: 1 shown, less
// dimmed.
void SetAlpha(Object* control, float alpha);

}  // namespace tl
