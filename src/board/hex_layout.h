#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/mesh.h"

namespace tl {

// Which way the cells lie: `Flat` cells have corners at 0°, 60°, … 300°, `Pointy` ones at 30°,
// 90°, … 330°, measured in the x-z plane from +x towards +z.
enum class HexOrientation : int32_t { Pointy = 0, Flat = 1 };

// The shape a board is built in.
enum class MapShape : int32_t { Rectangle = 0, Hexagon = 1, Parrallelogram = 2, Triangle = 3 };

// √3 as the board's single-precision layout uses it.
inline constexpr float kSqrt3 = 1.7320508f;
// Degrees to radians in single precision.
inline constexpr float kDegToRad = 0.017453292f;
// Name of the hexagon mesh shared by a build's cell colliders.
inline constexpr const char* kHexMeshName = "Hexagonal Plane";

// World centre of the cell at axial (q, r) for cells of `radius`; y is always 0.
glm::vec3 CellCentre(int32_t q, int32_t r, float radius, HexOrientation orientation);

// Corner number `corner` of a cell centred at `origin`; the result lies at y = 0 whatever the
// origin's height.
glm::vec3 Corner(const glm::vec3& origin, float radius, int32_t corner, HexOrientation orientation);

// The closed outline of a cell: corners 0 to 5 and corner 0 again, all at y = 0.
std::array<glm::vec3, 7> OutlinePoints(const glm::vec3& centre, float radius,
                                       HexOrientation orientation);

// Builds a new hexagon mesh (six corners around the origin, four triangles facing up) and stores
// it in `slot`, replacing what the slot held.
void GetHexMesh(float radius, HexOrientation orientation, std::shared_ptr<const Mesh>& slot);

}  // namespace tl
