#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

// One piece of a drawn polyline: a quad from one point to the next, corners in the order start
// left, end left, end right, start right, each with its colour.
struct LineQuad {
  glm::vec3 corners[4];
  glm::vec4 colours[4];
};

// How a polyline is drawn: widths and colours blend from the first point to the last by length.
struct LineStyle {
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColour{1.0f};
  glm::vec4 endColour{1.0f};
};

// Turns polylines into quads; keeps its working buffers between calls.
class LineBuilder {
 public:
  // Appends the quads of the polyline through world `points`, broadened across the view
  // direction `viewDirection` so it faces the camera, with mitred joins. A polyline whose last
  // point repeats its first is joined there too. Repeated points are skipped; fewer than two
  // distinct points draw nothing.
  void Build(std::span<const glm::vec3> points, const LineStyle& style,
             const glm::vec3& viewDirection, std::vector<LineQuad>& out);

 private:
  std::vector<glm::vec3> path_;
  std::vector<float> along_;
  std::vector<glm::vec3> offsets_;
};

}  // namespace tl
