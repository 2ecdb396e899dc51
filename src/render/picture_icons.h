#pragma once

#include <string_view>

#include "render/image.h"
#include "render/picture_canvas.h"

namespace tl::pictures {

// Draws the icon of island type `type` into `canvas`: a hexagonal badge in the type's colour, one
// unit of `frame` from its centre to its corners, with the type's symbol on it. Unknown types
// draw the badge alone.
void DrawIcon(Canvas& canvas, const Frame& frame, std::string_view type);
// The colour the icon of `type` is known by, its badge's fill; a light grey for unknown types.
glm::vec4 IconColour(std::string_view type);
// Draws the padlock badge of locked islands, one unit of `frame` across its half-width.
void DrawLockedBadge(Canvas& canvas, const Frame& frame);

// The icon of island type `type` as a square picture of `size` pixels.
Image IslandIcon(std::string_view type, int size);
// The padlock shown over a locked island that was pressed, a square picture.
Image LockedIcon(int size);
// The round badge behind an island's counter, a square picture.
Image CounterBadge(int size);

}  // namespace tl::pictures
