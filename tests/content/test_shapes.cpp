#include "content/shapes.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// Every triangle of a convex shape faces away from the shape's centre, and its winding agrees with
// the normal stored on its corners.
void ExpectOutwardFaces(const Mesh& mesh, const char* what) {
  ASSERT_EQ(mesh.triangles.size() % 3, 0u);
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  ASSERT_EQ(mesh.colours.size(), mesh.vertices.size());
  const glm::vec3 centre = mesh.ComputeBounds().Center();
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
    const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
    const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
    const glm::vec3 wound = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(wound, (a + b + c) / 3.0f - centre), 0.0f) << what << " triangle " << t / 3;
    EXPECT_GT(glm::dot(wound, mesh.normals[mesh.triangles[t]]), 0.0f)
        << what << " triangle " << t / 3;
  }
}

TEST(Shapes, ConvexShapesFaceOutwards) {
  const glm::vec4 grey(0.5f);
  ExpectOutwardFaces(shapes::Box(glm::vec3(1, 2, 3), glm::vec3(1, 2, 0.5f), grey), "box");
  ExpectOutwardFaces(shapes::HexPrism(1.0f, 0.3f, grey), "hex prism");
  ExpectOutwardFaces(shapes::Cone(glm::vec3(0, 1, 0), 0.5f, 1.0f, 5, grey), "cone");
  ExpectOutwardFaces(shapes::Cylinder(glm::vec3(2, 0, 0), 0.2f, 1.0f, 8, grey), "cylinder");
}

TEST(Shapes, MergeMovesAndTurnsThePart) {
  Mesh whole = shapes::FlatQuad(1.0f, 1.0f, 0.0f, glm::vec4(1.0f));
  const Mesh part = shapes::Box(glm::vec3(1, 0, 0), glm::vec3(0.2f), glm::vec4(0, 0, 1, 1));
  shapes::Merge(whole, part, glm::vec3(0, 1, 0), 90.0f);
  ASSERT_EQ(whole.vertices.size(), 4 + part.vertices.size());
  EXPECT_EQ(whole.triangles.size(), 6 + part.triangles.size());
  // A quarter turn about the vertical axis takes +x to -z.
  Mesh moved;
  moved.vertices.assign(whole.vertices.begin() + 4, whole.vertices.end());
  const glm::vec3 centre = moved.ComputeBounds().Center();
  EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 1.0f, 1e-5f);
  EXPECT_NEAR(centre.z, -1.0f, 1e-5f);
  EXPECT_EQ(whole.colours.back(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(whole.triangles.back(), part.triangles.back() + 4);
}

}  // namespace
}  // namespace tl
