#include "render/line_geometry.h"

#include <algorithm>

namespace tl {
namespace {

constexpr float kSamePoint = 1e-6f;
// Sharp corners are mitred at most this many half widths out.
constexpr float kMiterLimit = 3.0f;

// The unit vector across segment `a`-`b` seen along `view`, or zero when they are parallel.
glm::vec3 Across(const glm::vec3& a, const glm::vec3& b, const glm::vec3& view) {
  glm::vec3 side = glm::cross(b - a, view);
  float length = glm::length(side);
  return length > kSamePoint ? side / length : glm::vec3(0.0f);
}

}  // namespace

void LineBuilder::Build(std::span<const glm::vec3> points, const LineStyle& style,
                        const glm::vec3& viewDirection, std::vector<LineQuad>& out) {
  // Distinct consecutive points only: a zero-length segment has no direction.
  std::vector<glm::vec3>& path = path_;
  path.clear();
  for (const glm::vec3& p : points)
    if (path.empty() || glm::length(p - path.back()) > kSamePoint) path.push_back(p);
  const size_t n = path.size();
  if (n < 2) return;
  const bool closed = n > 2 && glm::length(path.front() - path.back()) <= 1e-4f;

  std::vector<float>& along = along_;
  along.assign(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
  const float total = std::max(along.back(), kSamePoint);

  // The offset from each point to the left edge, mitred between its two segments.
  std::vector<glm::vec3>& offsets = offsets_;
  offsets.resize(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 before(0.0f), after(0.0f);
    if (i > 0) before = Across(path[i - 1], path[i], viewDirection);
    if (i + 1 < n) after = Across(path[i], path[i + 1], viewDirection);
    if (closed && (i == 0 || i + 1 == n)) {
      before = Across(path[n - 2], path[n - 1], viewDirection);
      after = Across(path[0], path[1], viewDirection);
    }
    if (i == 0 && !closed) before = after;
    if (i + 1 == n && !closed) after = before;
    float t = along[i] / total;
    float halfWidth = 0.5f * glm::mix(style.startWidth, style.endWidth, t);
    glm::vec3 miter = before + after;
    float length = glm::length(miter);
    if (length < kSamePoint) {
      offsets[i] = after * halfWidth;
      continue;
    }
    miter /= length;
    float cosine = std::max(glm::dot(miter, after), 1.0f / kMiterLimit);
    offsets[i] = miter * (halfWidth / cosine);
  }

  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec4 c0 = glm::mix(style.startColour, style.endColour, along[i] / total);
    glm::vec4 c1 = glm::mix(style.startColour, style.endColour, along[i + 1] / total);
    LineQuad quad;
    quad.corners[0] = path[i] + offsets[i];
    quad.corners[1] = path[i + 1] + offsets[i + 1];
    quad.corners[2] = path[i + 1] - offsets[i + 1];
    quad.corners[3] = path[i] - offsets[i];
    quad.colours[0] = quad.colours[3] = c0;
    quad.colours[1] = quad.colours[2] = c1;
    out.push_back(quad);
  }
}

}  // namespace tl
