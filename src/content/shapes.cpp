/*
 * Makes simple coloured meshes and the tools to move, join and share them. The shapes are put
 * together from flat faces by AddFace, which takes the normal from the order of the corners, so
 * that order decides which way a face points. Round and six-sided shapes get their corners from
 * Around. Merge then collects finished parts into one mesh, and Share turns the result into a
 * named, read-only mesh that several owners can hold.
 */
#include "content/shapes.h"

#include <cmath>

namespace tl::shapes {

namespace {

constexpr float kDegrees = 0.017453292f;

// Adds one flat face (a convex polygon given counter-clockwise seen from the front).
void AddFace(Mesh& mesh, std::initializer_list<glm::vec3> corners, const glm::vec4& colour) {
  // Corners are never shared between faces: each face adds its own vertices with one normal, which
  // keeps the edges sharp under lighting.
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  const glm::vec3* c = corners.begin();
  // Needs at least three corners, and the first three must not coincide or lie on one line: the
  // cross product would be zero and the normal not a number.
  const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
  for (const glm::vec3& corner : corners) {
    mesh.vertices.push_back(corner);
    mesh.normals.push_back(normal);
    mesh.colours.push_back(colour);
    mesh.uv.emplace_back(0.0f);
  }
  // A fan from the first corner, which is why the polygon must be convex: four corners give the
  // triangles (0, 1, 2) and (0, 2, 3).
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    mesh.triangles.insert(mesh.triangles.end(), {first, first + i, first + i + 1});
  }
}

// Angles run from +x (0 degrees) towards +z (90 degrees), which is clockwise seen from above. `y`
// replaces the centre's own height.
glm::vec3 Around(const glm::vec3& centre, float radius, float angleDegrees, float y) {
  const float a = angleDegrees * kDegrees;
  return {centre.x + radius * std::cos(a), y, centre.z + radius * std::sin(a)};
}

}  // namespace

// `base` is the middle of the bottom face. Each side adds a wall, a top wedge and a bottom wedge,
// 10 vertices and 4 triangles, so six sides make 60 vertices and 24 triangles.
Mesh Cylinder(const glm::vec3& base, float radius, float height, int sides,
              const glm::vec4& colour) {
  Mesh mesh;
  const float top = base.y + height;
  const float step = 360.0f / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 a0 = Around(base, radius, step * i, base.y);
    const glm::vec3 a1 = Around(base, radius, step * (i + 1), base.y);
    const glm::vec3 b0 = Around(base, radius, step * i, top);
    const glm::vec3 b1 = Around(base, radius, step * (i + 1), top);
    AddFace(mesh, {a0, b0, b1, a1}, colour);
    // The later corner comes first here because angles run clockwise from above; the other order
    // would make the top face down, as the bottom wedge below does on purpose.
    AddFace(mesh, {glm::vec3(base.x, top, base.z), b1, b0}, colour);
    AddFace(mesh, {base, a0, a1}, colour);
  }
  return mesh;
}

// Like Cylinder but with its own radius at the top, and with no bottom face, so it is open from
// below.
Mesh Frustum(const glm::vec3& base, float bottomRadius, float topRadius, float height, int sides,
             const glm::vec4& colour) {
  Mesh mesh;
  const float top = base.y + height;
  const glm::vec3 topCentre(base.x, top, base.z);
  const float step = 360.0f / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 a0 = Around(base, bottomRadius, step * i, base.y);
    const glm::vec3 a1 = Around(base, bottomRadius, step * (i + 1), base.y);
    const glm::vec3 b0 = Around(base, topRadius, step * i, top);
    const glm::vec3 b1 = Around(base, topRadius, step * (i + 1), top);
    // With a top radius of 0, b0 and b1 fall on the same point and the four-cornered wall would
    // have no usable normal, so the walls become triangles that meet at the top centre.
    if (topRadius > 0.0f) {
      AddFace(mesh, {a0, b0, b1, a1}, colour);
      AddFace(mesh, {topCentre, b1, b0}, colour);
    } else {
      AddFace(mesh, {a0, topCentre, a1}, colour);
    }
  }
  return mesh;
}

// A roof-shaped prism: `base` is the middle of the eaves, and the ridge runs along x at height
// size.y. A size of (2, 1, 1) puts the eaves at x = ±1 and z = ±0.5, with the ridge 1 above them
// over z = 0.
Mesh Gable(const glm::vec3& base, const glm::vec3& size, const glm::vec4& colour) {
  Mesh mesh;
  const float x = size.x * 0.5f, z = size.z * 0.5f;
  auto p = [&](float px, float py, float pz) { return base + glm::vec3(px, py, pz); };
  const float ridge = size.y;
  AddFace(mesh, {p(-x, 0, z), p(x, 0, z), p(x, ridge, 0), p(-x, ridge, 0)}, colour);    // front
  AddFace(mesh, {p(x, 0, -z), p(-x, 0, -z), p(-x, ridge, 0), p(x, ridge, 0)}, colour);  // back
  AddFace(mesh, {p(x, 0, z), p(x, 0, -z), p(x, ridge, 0)}, colour);                     // +x end
  AddFace(mesh, {p(-x, 0, -z), p(-x, 0, z), p(-x, ridge, 0)}, colour);                  // -x end
  AddFace(mesh, {p(-x, 0, -z), p(x, 0, -z), p(x, 0, z), p(-x, 0, z)}, colour);          // eaves
  return mesh;
}

// A flat ring that faces up as long as 0 < inner < outer. With inner at 0 the first two corners
// coincide and the normal is lost; with inner above outer the ring faces down.
Mesh HexRing(float inner, float outer, float y, const glm::vec4& colour) {
  Mesh mesh;
  const glm::vec3 centre(0.0f, y, 0.0f);
  for (int i = 0; i < 6; ++i) {
    const float a0 = 60.0f * i, a1 = 60.0f * (i + 1);
    AddFace(mesh,
            {Around(centre, inner, a0, y), Around(centre, inner, a1, y),
             Around(centre, outer, a1, y), Around(centre, outer, a0, y)},
            colour);
  }
  return mesh;
}

Mesh Transformed(const Mesh& mesh, const glm::mat4& transform) {
  Mesh moved = mesh;
  // Normals need the inverse transpose to stay at right angles to the surface under uneven
  // scaling: stretching x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0), then normalized.
  // The transform must therefore be invertible, so no axis may be scaled to 0.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (glm::vec3& v : moved.vertices) v = glm::vec3(transform * glm::vec4(v, 1.0f));
  for (glm::vec3& n : moved.normals) n = glm::normalize(normals * n);
  return moved;
}

// `radius` reaches to a corner, and one corner lies on +x, so the edge midpoints are at 30, 90,
// 150 degrees and so on, at radius * √3 / 2.
Mesh HexPrism(float radius, float height, const glm::vec4& colour) {
  return Cylinder(glm::vec3(0.0f), radius, height, 6, colour);
}

// The walls of HexPrism alone, facing outward from y = 0 up to `height`, with no top or bottom.
Mesh HexWall(float radius, float height, const glm::vec4& colour) {
  Mesh mesh;
  for (int i = 0; i < 6; ++i) {
    const float a0 = 60.0f * i, a1 = 60.0f * (i + 1);
    const glm::vec3 origin(0.0f);
    AddFace(mesh,
            {Around(origin, radius, a0, 0.0f), Around(origin, radius, a0, height),
             Around(origin, radius, a1, height), Around(origin, radius, a1, 0.0f)},
            colour);
  }
  return mesh;
}

Mesh Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
  Mesh mesh;
  const glm::vec3 h = size * 0.5f;
  // Takes signs, not lengths: p(1, 1, 1) is the corner at centre + size / 2.
  auto p = [&](float x, float y, float z) { return centre + glm::vec3(x * h.x, y * h.y, z * h.z); };
  AddFace(mesh, {p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1)}, colour);      // top
  AddFace(mesh, {p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)}, colour);  // bottom
  AddFace(mesh, {p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1)}, colour);      // +z
  AddFace(mesh, {p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1)}, colour);  // -z
  AddFace(mesh, {p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1)}, colour);      // +x
  AddFace(mesh, {p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1)}, colour);  // -x
  return mesh;
}

// Unlike a Frustum with a top radius of 0, this one also closes its bottom.
Mesh Cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& colour) {
  Mesh mesh;
  const glm::vec3 apex = base + glm::vec3(0.0f, height, 0.0f);
  const float step = 360.0f / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 a0 = Around(base, radius, step * i, base.y);
    const glm::vec3 a1 = Around(base, radius, step * (i + 1), base.y);
    AddFace(mesh, {a0, apex, a1}, colour);
    AddFace(mesh, {base, a0, a1}, colour);
  }
  return mesh;
}

Mesh FlatQuad(float width, float depth, float y, const glm::vec4& colour) {
  Mesh mesh;
  const float w = width * 0.5f, d = depth * 0.5f;
  AddFace(mesh, {{-w, y, -d}, {-w, y, d}, {w, y, d}, {w, y, -d}}, colour);
  return mesh;
}

// Turns the part about its own origin first, then shifts it. Positive yaw runs from +x towards -z,
// against the angles of Around: 90 degrees takes (1, 0, 0) to (0, 0, -1). `part` must not be
// `into` itself, since the loop would chase a list that grows with every step.
void Merge(Mesh& into, const Mesh& part, const glm::vec3& offset, float yawDegrees) {
  const float a = yawDegrees * kDegrees;
  const float c = std::cos(a), s = std::sin(a);
  auto turn = [&](const glm::vec3& v) {
    return glm::vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z);
  };
  // Taken before anything is added, because the part's indices count from its own first vertex:
  // with 24 vertices already there, its index 0 becomes 24.
  const auto first = static_cast<uint32_t>(into.vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(turn(part.vertices[i]) + offset);
    // Attributes the part lacks are filled in (normal up, white, uv 0), so every vertex adds one
    // entry to each list and the lists stay in step.
    into.normals.push_back(i < part.normals.size() ? turn(part.normals[i]) : glm::vec3(0, 1, 0));
    into.colours.push_back(i < part.colours.size() ? part.colours[i] : glm::vec4(1.0f));
    into.uv.push_back(i < part.uv.size() ? part.uv[i] : glm::vec2(0.0f));
  }
  for (uint32_t index : part.triangles) into.triangles.push_back(first + index);
}

// Takes the mesh by value, so a temporary or a moved mesh is handed over without copying its
// lists. The name has to be set before the mesh becomes const.
std::shared_ptr<const Mesh> Share(Mesh mesh, std::string name) {
  mesh.name = std::move(name);
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace tl::shapes
