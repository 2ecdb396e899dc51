#pragma once

#include "render/image.h"

namespace tl::pictures {

// The game's own icon for home screens and app lists, a square picture of `size` pixels: the
// city's badge on the sea, opaque to the corners, its badge inside the middle four fifths so a
// launcher may cut it to a circle or rounded square.
Image AppIcon(int size);

}  // namespace tl::pictures
