#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include <glm/glm.hpp>

namespace tl {

// The screen directions the arrow keys step in (screen pixels, y down).
enum class ScreenDirection { Up, Down, Left, Right };

// The unit vector of `direction` on the screen: Up is (0, -1).
glm::vec2 DirectionVector(ScreenDirection direction);

// Which of `points` a step from `from` toward `direction` reaches: of the points ahead (at least
// half as far along the direction as across it), the one nearest the direction's line, counting
// the way across three times the way along. Of points that score alike, the one whose place
// across the direction lies nearest `lane` (when given) wins, then the one further up or left.
// Nothing when no point lies ahead.
std::optional<size_t> StepToward(glm::vec2 from, ScreenDirection direction,
                                 std::span<const glm::vec2> points,
                                 std::optional<float> lane = std::nullopt);

// The place of `point` across `direction`: its x for Up and Down, its y for Left and Right.
float Across(glm::vec2 point, ScreenDirection direction);

}  // namespace tl
