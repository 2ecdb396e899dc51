#pragma once

#include "render/image.h"

namespace tl::pictures {

// Built-in procedural pictures, white where the tint colour should show.

// A flat-topped hexagonal ring whose corners touch the picture's left and right edges.
Image HexRing(int width, float thickness);
// A flat-topped hexagon filled at `fillAlpha` with an opaque rim.
Image FilledHex(int width, float fillAlpha, float rimThickness);
// A square with rounded corners filling the picture.
Image RoundedSquare(int size, float cornerRadius);
// A `width` x `height` rectangle whose corners are rounded by `radius` pixels.
Image RoundedRect(int width, int height, float radius);
// An X of two diagonal bars with rounded ends.
Image Cross(int size, float barWidth);
// A round dot whose edge fades out over `softness` of its radius.
Image SoftDot(int size, float softness);
// One opaque white pixel, for plain coloured rectangles.
Image White();

}  // namespace tl::pictures
