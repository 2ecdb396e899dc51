/*
 * Converts axial cell coordinates to world positions and builds the cell's outline and mesh. Both
 * shapes take their points from Corner, so they agree for the same radius and orientation.
 */
#include "board/hex_layout.h"

#include <cmath>

namespace tl {

// With radius 1, the flat cell (1, 0) lies at x = 1.5 and z of about 0.866, half a row along from
// cell (0, 0).
glm::vec3 CellCentre(int32_t q, int32_t r, float radius, HexOrientation orientation) {
  const float fq = static_cast<float>(q);
  const float fr = static_cast<float>(r);
  if (orientation == HexOrientation::Flat)
    return {radius * 3.0f * 0.5f * fq, 0.0f, (fq * 0.5f + fr) * (radius * kSqrt3)};
  return {(fq + fr * 0.5f) * (radius * kSqrt3), 0.0f, radius * 3.0f * 0.5f * fr};
}

glm::vec3 Corner(const glm::vec3& origin, float radius, int32_t corner,
                 HexOrientation orientation) {
  float degrees = 60.0f * static_cast<float>(corner);
  if (orientation == HexOrientation::Pointy) degrees += 30.0f;
  const double radians = static_cast<double>(kDegToRad * degrees);
  return {origin.x + radius * static_cast<float>(std::cos(radians)), 0.0f,
          origin.z + radius * static_cast<float>(std::sin(radians))};
}

std::array<glm::vec3, 7> OutlinePoints(const glm::vec3& centre, float radius,
                                       HexOrientation orientation) {
  std::array<glm::vec3, 7> points;
  // Corner 6 falls a full turn after corner 0, which closes the outline.
  for (int32_t i = 0; i < 7; ++i) points[i] = Corner(centre, radius, i, orientation);
  return points;
}

void GetHexMesh(float radius, HexOrientation orientation, std::shared_ptr<const Mesh>& slot) {
  auto mesh = std::make_shared<Mesh>();
  for (int32_t i = 0; i < 6; ++i)
    mesh->vertices.push_back(Corner(glm::vec3(0.0f), radius, i, orientation));
  // Triangles 0-2-1 and 3-5-4 cut off two tips, and the other two split the quad 0-2-3-5 between
  // them. The index order decides which way the faces point.
  mesh->triangles = {0, 2, 1, 0, 5, 2, 2, 5, 3, 3, 5, 4};
  mesh->uv = {{0.5f, 1.0f}, {1.0f, 0.75f}, {1.0f, 0.25f},
              {0.5f, 0.0f}, {0.0f, 0.25f}, {0.0f, 0.75f}};
  mesh->name = kHexMeshName;
  // Normals depend on the vertices and triangles, so both must be filled in first.
  mesh->RecalculateNormals();
  slot = std::move(mesh);
}

}  // namespace tl
