/*
 * Paints anti-aliased pictures on the CPU from signed distance functions. Frame turns shapes given
 * in drawing units into Shapes measured in pixels, and the combining functions wrap those
 * distances in new closures. Canvas samples the final distance at pixel centres, turns it into
 * coverage and blends the colour over what is already there, so later fills cover earlier ones.
 * Colours stay premultiplied floats until Finish converts them to straight 8-bit channels.
 */
#include "render/picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tl::pictures {
namespace {

constexpr float kPi = 3.14159265f;

// Squared distance from `p` to the segment from `a` to `b`. Plain arithmetic: this runs for
// every pixel near every outline, and stays quick in unoptimised builds too.
float SegmentDistance2(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const float abx = b.x - a.x;
  const float aby = b.y - a.y;
  const float apx = p.x - a.x;
  const float apy = p.y - a.y;
  const float length2 = abx * abx + aby * aby;
  // How far along the segment the nearest point lies, clamped to its ends; a zero-length segment
  // counts as the point `a`. From (0, 0) to (4, 0), the point (6, 1) gives t = 24 / 16 = 1.5,
  // clamped to 1, so the squared distance is 2 * 2 + 1 * 1 = 5.
  float t = length2 > 0.0f ? (apx * abx + apy * aby) / length2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float ex = apx - abx * t;
  const float ey = apy - aby * t;
  return ex * ex + ey * ey;
}

// A shape whose distance is measured in the frame's units around the frame, with unit bounds
// `lo`..`hi` (grown by a pixel for the soft edge).
template <class UnitDistance>
Shape InFrame(const Frame& frame, glm::vec2 lo, glm::vec2 hi, UnitDistance unitDistance) {
  Shape shape;
  const glm::vec2 centre = frame.centre;
  const float scale = frame.scale;
  // Centre and scale are copied, so the shape may outlive its frame. Multiplying by the scale
  // turns the unit distance back into pixels: at scale 10, a point 20 pixels from the centre of a
  // unit circle is 2 units out, 1 unit from the edge, hence 10 pixels.
  shape.distance = [centre, scale, unitDistance](glm::vec2 p) {
    return unitDistance((p - centre) / scale) * scale;
  };
  shape.min = frame.ToPixels(lo) - glm::vec2(1.0f);
  shape.max = frame.ToPixels(hi) + glm::vec2(1.0f);
  return shape;
}

// An empty list leaves `lo` above `hi`.
void Bounds(const std::vector<glm::vec2>& points, glm::vec2& lo, glm::vec2& hi) {
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

// The smaller distance is negative as soon as either shape contains the point. Both shapes need a
// distance function, since calling an empty std::function throws.
Shape Union(Shape a, Shape b) {
  Shape shape;
  shape.min = glm::min(a.min, b.min);
  shape.max = glm::max(a.max, b.max);
  shape.distance = [a = std::move(a.distance), b = std::move(b.distance)](glm::vec2 p) {
    return std::min(a(p), b(p));
  };
  return shape;
}

// Negating the cut's distance swaps its inside and outside, so a point stays only when it is in
// `a` and not in `cut`. Cutting never adds area, so the box of `a` still holds.
Shape Subtract(Shape a, Shape cut) {
  Shape shape;
  shape.min = a.min;
  shape.max = a.max;
  shape.distance = [a = std::move(a.distance), cut = std::move(cut.distance)](glm::vec2 p) {
    return std::max(a(p), -cut(p));
  };
  return shape;
}

// The box grows with the shape but is not shrunk for negative `pixels`; the larger box still
// encloses the result.
Shape Grow(Shape shape, float pixels) {
  shape.min -= glm::vec2(std::max(pixels, 0.0f));
  shape.max += glm::vec2(std::max(pixels, 0.0f));
  shape.distance = [d = std::move(shape.distance), pixels](glm::vec2 p) { return d(p) - pixels; };
  return shape;
}

Shape Edge(Shape shape, float pixels) {
  const float half = pixels * 0.5f;
  shape.min -= glm::vec2(half);
  shape.max += glm::vec2(half);
  shape.distance = [d = std::move(shape.distance), half](glm::vec2 p) {
    // With a band 4 pixels wide, half is 2: a point 1 pixel off the edge on either side gives -1,
    // inside, and one 3 pixels off gives 1, outside.
    return std::fabs(d(p)) - half;
  };
  return shape;
}

Shape Frame::Circle(glm::vec2 c, float radius) const {
  return InFrame(*this, c - glm::vec2(radius), c + glm::vec2(radius),
                 [c, radius](glm::vec2 p) { return glm::length(p - c) - radius; });
}

Shape Frame::Ellipse(glm::vec2 c, glm::vec2 radii) const {
  return InFrame(*this, c - radii, c + radii, [c, radii](glm::vec2 p) {
    // A close estimate: the exact distance at the axes, within a few percent elsewhere.
    glm::vec2 q = p - c;
    float k0 = glm::length(q / radii);
    float k1 = glm::length(q / (radii * radii));
    // At the exact centre both lengths are zero, so the division is skipped and the distance to
    // the nearest edge, the smaller radius, is used.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
  });
}

Shape Frame::Box(glm::vec2 c, glm::vec2 half, float round) const {
  return TurnedBox(c, half, 0.0f, round);
}

Shape Frame::TurnedBox(glm::vec2 c, glm::vec2 half, float angle, float round) const {
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);
  // The half diagonal encloses the box at any angle, so the bounds need no turning.
  const float reach = glm::length(half);
  return InFrame(*this, c - glm::vec2(reach), c + glm::vec2(reach), [=](glm::vec2 p) {
    glm::vec2 q = p - c;
    glm::vec2 local(cosA * q.x + sinA * q.y, -sinA * q.x + cosA * q.y);
    // The box is shrunk by `round` and the distance then reduced by it, which rounds the corners
    // without changing the outer size. With half (2, 1) and round 0.5, the sharp corner (2, 1)
    // gives d = (0.5, 0.5) and a distance of 0.707 - 0.5 = 0.207, just outside.
    glm::vec2 d = glm::abs(local) - half + glm::vec2(round);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
  });
}

Shape Frame::Capsule(glm::vec2 a, glm::vec2 b, float width) const {
  return Polyline({a, b}, width);
}

Shape Frame::Polyline(const std::vector<glm::vec2>& points, float width) const {
  glm::vec2 lo, hi;
  Bounds(points, lo, hi);
  const float half = width * 0.5f;
  return InFrame(*this, lo - glm::vec2(half), hi + glm::vec2(half), [points, half](glm::vec2 p) {
    if (points.empty()) return 1e9f;
    // Starting with the first point as a zero-length segment makes a one-point list a round dot.
    // Squared distances are compared so that only the nearest needs a square root.
    float nearest = SegmentDistance2(p, points.front(), points.front());
    for (size_t i = 1; i < points.size(); ++i)
      nearest = std::min(nearest, SegmentDistance2(p, points[i - 1], points[i]));
    return std::sqrt(nearest) - half;
  });
}

Shape Frame::Polygon(const std::vector<glm::vec2>& points) const {
  glm::vec2 lo, hi;
  Bounds(points, lo, hi);
  return InFrame(*this, lo, hi, [points](glm::vec2 p) {
    if (points.size() < 3) return 1e9f;
    float nearest = 1e18f;
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, so the first edge tested is the one that
    // closes the polygon.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2& a = points[j];
      const glm::vec2& b = points[i];
      nearest = std::min(nearest, SegmentDistance2(p, a, b));
      // Even-odd crossings of a ray toward +x tell inside from outside.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
        inside = !inside;
    }
    float d = std::sqrt(nearest);
    return inside ? -d : d;
  });
}

std::vector<glm::vec2> HexCorners(glm::vec2 c, float radius) {
  std::vector<glm::vec2> corners;
  for (int k = 0; k < 6; ++k) {
    float angle = kPi / 3.0f * static_cast<float>(k);
    corners.push_back(c + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return corners;
}

Shape Frame::Hexagon(glm::vec2 c, float radius, bool flatTop) const {
  std::vector<glm::vec2> corners = HexCorners(glm::vec2(0.0f), radius);
  // Swapping x and y moves the right corner to the bottom, which gives the pointed-top form. It
  // also reverses the winding, which Polygon's even-odd test ignores.
  for (glm::vec2& corner : corners) corner = c + (flatTop ? corner : glm::vec2(corner.y, corner.x));
  return Polygon(corners);
}

Shape Frame::Arc(glm::vec2 c, float radius, float from, float to, float width) const {
  const float half = width * 0.5f;
  const float middle = (from + to) * 0.5f;
  const float spread = std::fabs(to - from) * 0.5f;
  const glm::vec2 a = c + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 b = c + radius * glm::vec2(std::cos(to), std::sin(to));
  const glm::vec2 reach(radius + half);
  return InFrame(*this, c - reach, c + reach, [=](glm::vec2 p) {
    glm::vec2 q = p - c;
    // The angle from the arc's middle, folded into -pi..pi.
    float angle = std::atan2(q.y, q.x) - middle;
    // Without folding, an arc crossing the jump of atan2 at pi would break: with its middle at
    // 3.0, a point at -3.0 gives -6.0, which folds to about 0.28.
    angle = std::remainder(angle, 2.0f * kPi);
    if (std::fabs(angle) <= spread) return std::fabs(glm::length(q) - radius) - half;
    // Beyond the sweep the nearest part of the stroke is one of its ends, which makes the round
    // caps.
    return std::min(glm::length(p - a), glm::length(p - b)) - half;
  });
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

template <class ColourAt>
void Canvas::Paint(const Shape& shape, ColourAt colourAt) {
  if (!shape.distance) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.max.x)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.max.y)) + 1);
  // Blends straight `colour` over the premultiplied pixel. Opaque red at coverage 0.5 over opaque
  // white gives a = 0.5, so red stays 1, green and blue drop to 0.5 and alpha stays 1.
  auto blend = [&](int x, int y, float coverage) {
    const glm::vec4 colour = colourAt(glm::vec2(x + 0.5f, y + 0.5f));
    const float a = colour.a * coverage;
    const float keep = 1.0f - a;
    glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    dst.r = colour.r * a + dst.r * keep;
    dst.g = colour.g * a + dst.g * keep;
    dst.b = colour.b * a + dst.b * keep;
    dst.a = a + dst.a * keep;
  };
  // Distances change by at most one pixel per pixel, so one look at a block's middle tells
  // whether the whole block lies inside or outside; only blocks on the edge are looked at pixel by
  // pixel.
  constexpr int kBlock = 8;
  // Half a block's diagonal, about 5.66 pixels, plus a margin that covers the half-pixel soft
  // edge.
  const float reach = kBlock * 0.7072f + 1.5f;
  for (int by = y0; by < y1; by += kBlock)
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock, x1);
      const int ey = std::min(by + kBlock, y1);
      const float middle = shape.distance(glm::vec2(bx + ex, by + ey) * 0.5f);
      if (middle > reach) continue;
      const bool inside = middle < -reach;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          // A pixel is covered by the share of its width that lies inside the edge.
          const float coverage =
              inside ? 1.0f
                     : std::clamp(0.5f - shape.distance(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
          if (coverage > 0.0f) blend(x, y, coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, glm::vec4 colour) {
  Paint(shape, [colour](glm::vec2) { return colour; });
}

void Canvas::FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom) {
  const float y0 = shape.min.y;
  // At least one pixel, so a flat box doesn't divide by zero.
  const float span = std::max(shape.max.y - shape.min.y, 1.0f);
  const glm::vec4 step = bottom - top;
  Paint(shape, [=](glm::vec2 p) {
    const float t = std::clamp((p.y - y0) / span, 0.0f, 1.0f);
    return glm::vec4(top.r + step.r * t, top.g + step.g * t, top.b + step.b * t,
                     top.a + step.a * t);
  });
}

Image Canvas::Finish(glm::vec3 matte) const {
  Image image(width_, height_);
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const glm::vec4 p = pixels_[static_cast<size_t>(y) * width_ + x];
      const uint8_t alpha = channel(p.a);
      // Dividing by alpha undoes the premultiplication. Testing the rounded alpha keeps the
      // divisor above zero and gives `matte` also to pixels too faint to reach 1 of 255.
      const glm::vec3 colour = alpha > 0 ? glm::vec3(p) / p.a : matte;
      image.Set(x, y, {channel(colour.r), channel(colour.g), channel(colour.b), alpha});
    }
  return image;
}

glm::vec4 Rgb(int r, int g, int b, float a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, a};
}

}  // namespace tl::pictures
