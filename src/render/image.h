#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

// An RGBA picture of 8 bits per channel, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Image() = default;
  // A fully transparent picture of `w` x `h` pixels.
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  // True for a picture without pixels.
  bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at column `x`, row `y` (from the top); both must lie inside.
  glm::u8vec4 At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Sets the pixel at column `x`, row `y`; both must lie inside.
  void Set(int x, int y, glm::u8vec4 colour) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
  }
};

}  // namespace tl
