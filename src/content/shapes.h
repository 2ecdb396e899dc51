#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/mesh.h"

namespace tl {

// Procedural low-poly meshes for the game's looks. Each is flat-shaded (one normal per face, so
// faces do not share vertices) and painted in one vertex colour; `Merge` combines painted parts.
namespace shapes {

// A flat-topped hexagonal prism standing on y = 0, corners at `radius` from its axis.
Mesh HexPrism(float radius, float height, const glm::vec4& colour);
// The six upright sides of `HexPrism` without its caps: a column whose top another piece covers
// and whose foot stands in the water, so neither cap is ever seen.
Mesh HexWall(float radius, float height, const glm::vec4& colour);
// An axis-aligned box centred on `centre`.
Mesh Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour);
// A cone (or pyramid for few sides) with its base centred on `base`, pointing up.
Mesh Cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& colour);
// An upright cylinder (a prism for few sides) with its base centred on `base`.
Mesh Cylinder(const glm::vec3& base, float radius, float height, int sides,
              const glm::vec4& colour);
// An upright truncated cone (a prism-like frustum for few sides) with its base centred on `base`,
// `bottomRadius` wide at the foot and `topRadius` at the top (0 for a point); the first corner lies
// along +x. Open at the foot, as it stands on something.
Mesh Frustum(const glm::vec3& base, float bottomRadius, float topRadius, float height, int sides,
             const glm::vec4& colour);
// A gabled roof: a triangular prism centred on `base` at its eaves, ridge along x, `size` the
// length, the height of the ridge above the eaves and the depth.
Mesh Gable(const glm::vec3& base, const glm::vec3& size, const glm::vec4& colour);
// The flat top of a hexagonal band lying at height `y` between corner distances `inner` and
// `outer`, corners along ±x like `HexPrism`.
Mesh HexRing(float inner, float outer, float y, const glm::vec4& colour);
// `mesh` with every corner moved by `transform` (normals follow, kept unit length).
Mesh Transformed(const Mesh& mesh, const glm::mat4& transform);
// A flat quad lying in the x-z plane at height `y`, centred on the origin.
Mesh FlatQuad(float width, float depth, float y, const glm::vec4& colour);
// `part` added to `into`, moved by `offset` and turned by `yawDegrees` about the vertical axis.
void Merge(Mesh& into, const Mesh& part, const glm::vec3& offset = glm::vec3(0.0f),
           float yawDegrees = 0.0f);
// `mesh` named `name`, shared as a const value.
std::shared_ptr<const Mesh> Share(Mesh mesh, std::string name);

}  // namespace shapes
}  // namespace tl
