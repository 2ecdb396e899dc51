#pragma once

#include "render/image.h"
#include "render/picture_canvas.h"

namespace tl::pictures {

// Draws the red "no" sign, a ring with a slash, one unit of `frame` from its centre to its rim.
void DrawNoMark(Canvas& canvas, const Frame& frame);

// The "no" sign over a cell where a held island cannot land, a square picture of `size` pixels.
Image NoMarkIcon(int size);
// The road badge with the "no" sign on its corner: a producing workshop without a road to the
// city.
Image NoRoadIcon(int size);
// The green tick badge of a goal that is met, a square picture of `size` pixels.
Image TickIcon(int size);

}  // namespace tl::pictures
