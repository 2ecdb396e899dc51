#pragma once

#include "rules/island_types.h"

namespace tl {

class Object;
class Scene;
class SpriteDisplay;

// Dresses palette slot `cell` of island type `type` so it reads at a glance on a phone: the
// type's icon (the picture the tutorials draw of it) standing over the island as "Sign", the
// palette's name under it as "Name", and under `stand` (the palette's own object, whose counter
// the palette finds among its descendants) a round badge "CountBadge" on the sign's corner that
// carries a new counter text. Returns the sign's icon, for the palette to fade while it is empty.
SpriteDisplay& BuildPaletteSign(Scene& scene, Object& cell, Object& stand, rules::IslandType type);

}  // namespace tl
