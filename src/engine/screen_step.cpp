#include "engine/screen_step.h"

#include <cmath>

namespace tl {
namespace {

// Scores within this share of each other (or a pixel) count as alike: cells laid out in mirror
// image about the direction score the same but for rounding.
constexpr float kAlike = 0.01f;
constexpr float kAcrossWeight = 3.0f;

}  // namespace

glm::vec2 DirectionVector(ScreenDirection direction) {
  switch (direction) {
    case ScreenDirection::Up:
      return {0.0f, -1.0f};
    case ScreenDirection::Down:
      return {0.0f, 1.0f};
    case ScreenDirection::Left:
      return {-1.0f, 0.0f};
    case ScreenDirection::Right:
      break;
  }
  return {1.0f, 0.0f};
}

float Across(glm::vec2 point, ScreenDirection direction) {
  return direction == ScreenDirection::Up || direction == ScreenDirection::Down ? point.x : point.y;
}

std::optional<size_t> StepToward(glm::vec2 from, ScreenDirection direction,
                                 std::span<const glm::vec2> points, std::optional<float> lane) {
  const glm::vec2 along = DirectionVector(direction);
  const glm::vec2 side(-along.y, along.x);
  std::optional<size_t> best;
  float bestScore = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 offset = points[i] - from;
    const float ahead = glm::dot(offset, along);
    const float across = std::abs(glm::dot(offset, side));
    if (ahead <= 0.0f || ahead * 2.0f < across) continue;
    const float score = ahead + kAcrossWeight * across;
    if (!best) {
      best = i;
      bestScore = score;
      continue;
    }
    const float tolerance = std::max(1.0f, kAlike * std::min(score, bestScore));
    if (score < bestScore - tolerance) {
      best = i;
      bestScore = score;
      continue;
    }
    if (score > bestScore + tolerance) continue;
    // Alike: nearer the lane, then further up or left.
    const glm::vec2 held = points[*best];
    if (lane) {
      const float mine = std::abs(Across(points[i], direction) - *lane);
      const float theirs = std::abs(Across(held, direction) - *lane);
      if (mine < theirs - 0.5f) {
        best = i;
        bestScore = std::min(score, bestScore);
        continue;
      }
      if (mine > theirs + 0.5f) continue;
    }
    const bool earlier = Across(points[i], direction) < Across(held, direction);
    if (earlier) {
      best = i;
      bestScore = std::min(score, bestScore);
    }
  }
  return best;
}

}  // namespace tl
