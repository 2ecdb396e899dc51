#include "render/sprite_pictures.h"

#include <algorithm>
#include <cmath>

namespace tl::pictures {
namespace {

constexpr float kHalfSqrt3 = 0.8660254f;
constexpr int kSubsamples = 4;

// Fills a white picture whose alpha is the share of each pixel's subsamples for which `alpha`
// (given a point in the picture's own units, x and y from -1 to 1) is high, averaged.
template <class AlphaAt>
Image Paint(int width, int height, AlphaAt alpha) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0.0f;
      for (int sy = 0; sy < kSubsamples; ++sy)
        for (int sx = 0; sx < kSubsamples; ++sx) {
          float u = (x + (sx + 0.5f) / kSubsamples) / width * 2.0f - 1.0f;
          float v = (y + (sy + 0.5f) / kSubsamples) / height * 2.0f - 1.0f;
          sum += std::clamp(alpha(u, v), 0.0f, 1.0f);
        }
      float a = sum / (kSubsamples * kSubsamples);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
    }
  return image;
}

// How far a point (corner radius 1 units, x right, y down) lies outside a flat-topped hexagon of
// corner radius 1: negative inside, in units of the corner radius.
float HexDistance(float x, float y) {
  float ax = std::fabs(x);
  float ay = std::fabs(y);
  return std::max(ay, kHalfSqrt3 * ax + 0.5f * ay) - kHalfSqrt3;
}

// The picture height of a flat-topped hexagon `width` pixels wide.
int HexHeight(int width) {
  return std::max(1, static_cast<int>(std::lround(width * kHalfSqrt3)));
}

}  // namespace

Image HexRing(int width, float thickness) {
  return Paint(width, HexHeight(width), [thickness](float u, float v) {
    // The picture spans the hexagon's width (2) and height (sqrt 3) in corner-radius units.
    float d = HexDistance(u, v * kHalfSqrt3);
    return (d <= 0.0f && d >= -thickness) ? 1.0f : 0.0f;
  });
}

Image FilledHex(int width, float fillAlpha, float rimThickness) {
  return Paint(width, HexHeight(width), [=](float u, float v) {
    float d = HexDistance(u, v * kHalfSqrt3);
    if (d > 0.0f) return 0.0f;
    return d >= -rimThickness ? 1.0f : fillAlpha;
  });
}

Image RoundedSquare(int size, float cornerRadius) {
  return Paint(size, size, [cornerRadius](float u, float v) {
    float inner = 1.0f - cornerRadius;
    float dx = std::max(std::fabs(u) - inner, 0.0f);
    float dy = std::max(std::fabs(v) - inner, 0.0f);
    return dx * dx + dy * dy <= cornerRadius * cornerRadius ? 1.0f : 0.0f;
  });
}

Image RoundedRect(int width, int height, float radius) {
  Image image(width, height);
  const glm::vec2 half(width * 0.5f, height * 0.5f);
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Signed distance to the rounded outline in pixels gives each pixel its covered share.
      glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half) - half + glm::vec2(r);
      float d = glm::length(glm::max(p, glm::vec2(0.0f))) + std::min(std::max(p.x, p.y), 0.0f) - r;
      float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
    }
  return image;
}

Image Cross(int size, float barWidth) {
  return Paint(size, size, [barWidth](float u, float v) {
    // Distance to each diagonal segment from corner to corner, kept inside the picture.
    float reach = 1.0f - barWidth * 0.5f;
    auto segment = [reach](float px, float py, float dx, float dy) {
      float t = std::clamp(px * dx + py * dy, -reach * std::sqrt(2.0f), reach * std::sqrt(2.0f));
      float ex = px - dx * t;
      float ey = py - dy * t;
      return std::sqrt(ex * ex + ey * ey);
    };
    constexpr float kDiagonal = 0.70710678f;
    float d = std::min(segment(u, v, kDiagonal, kDiagonal), segment(u, v, kDiagonal, -kDiagonal));
    return d <= barWidth * 0.5f ? 1.0f : 0.0f;
  });
}

Image SoftDot(int size, float softness) {
  return Paint(size, size, [softness](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    float edge = std::max(softness, 1e-3f);
    float a = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a);
  });
}

Image White() {
  Image image(1, 1);
  image.Set(0, 0, {255, 255, 255, 255});
  return image;
}

}  // namespace tl::pictures
