#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/interface.h"
#include "render/colour_vision.h"
#include "render/image.h"

namespace tl::testing {

// A pixel of a picture as 0..1 sRGB.
inline glm::vec3 SrgbAt(const Image& image, glm::ivec2 at) {
  const glm::u8vec4 p = image.At(at.x, at.y);
  return glm::vec3(p.r, p.g, p.b) / 255.0f;
}

// The pixels of `box` that drawing a thing changes most between the picture `without` it and
// the one `with` it: the thing's solid middle, away from its smoothed edges. Empty when it
// changes no pixel there.
inline std::vector<glm::ivec2> MostChanged(const Image& with, const Image& without,
                                           const PixelRect& box) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
  const int x1 = std::min(with.width, static_cast<int>(std::ceil(box.x + box.w)));
  const int y1 = std::min(with.height, static_cast<int>(std::ceil(box.y + box.h)));
  std::vector<float> change;
  float most = 0.0f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::vec3 d = glm::abs(SrgbAt(with, {x, y}) - SrgbAt(without, {x, y}));
      change.push_back(std::max({d.r, d.g, d.b}));
      most = std::max(most, change.back());
    }
  std::vector<glm::ivec2> pixels;
  if (most < 0.02f) return pixels;
  size_t k = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++k)
      if (change[k] >= 0.8f * most) pixels.push_back({x, y});
  return pixels;
}

// The mean colour of `pixels` of `image`, taken in linear light, as sRGB.
inline glm::vec3 MeanColour(const Image& image, const std::vector<glm::ivec2>& pixels) {
  glm::vec3 sum(0.0f);
  for (glm::ivec2 at : pixels) sum += SrgbToLinear(SrgbAt(image, at));
  return pixels.empty() ? sum : LinearToSrgb(sum / static_cast<float>(pixels.size()));
}

}  // namespace tl::testing
