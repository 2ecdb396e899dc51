#pragma once

#include "render/image.h"

namespace tl::pictures {

// The game's own icon for home screens and app lists, a square picture of `size` pixels: the
// city's badge on the sea, opaque to the corners. As it is shown whole the badge fills most of
// it; `maskable`, the badge keeps inside the middle circle of four fifths of the width, so a
// launcher may cut the picture to any shape without touching the badge.
Image AppIcon(int size, bool maskable = false);

}  // namespace tl::pictures
