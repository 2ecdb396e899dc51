#pragma once

#include "engine/object.h"

namespace tl {

// Shows or hides `object`, if there is one.
inline void SetShown(Object* object, bool shown) {
  if (object) object->Show(shown);
}

// Shows or hides every child of `parent`, if there is one.
inline void ShowChildren(Object* parent, bool shown) {
  if (!parent) return;
  for (const auto& child : parent->children()) child->Show(shown);
}

}  // namespace tl
