/*
 * Checks the generated meshes by their geometry: winding, normals, extents, index counts and
 * surface area. A shared helper covers the convex shapes, while separate tests cover the frustum,
 * the hexagonal wall and ring, and the two operations that transform and merge meshes. Expected
 * numbers are worked out from the shape's dimensions, so the tests mostly do not depend on the
 * order of vertices.
 */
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
  // The middle of the bounds lies inside these convex shapes, so it serves as the point the faces
  // must look away from, wherever the shape was placed.
  const glm::vec3 centre = mesh.ComputeBounds().Center();
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
    const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
    const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
    // By the right-hand rule this points to the side from which the corners run counter-clockwise.
    // Its length is twice the triangle's area, so a triangle collapsed to a line gives zero and
    // fails the strict comparisons below.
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
  // The wall has no caps, but the helper judges triangles one at a time and does not need a closed
  // shape.
  ExpectOutwardFaces(shapes::HexWall(1.0f, 0.3f, grey), "hex wall");
  ExpectOutwardFaces(shapes::Cone(glm::vec3(0, 1, 0), 0.5f, 1.0f, 5, grey), "cone");
  ExpectOutwardFaces(shapes::Cylinder(glm::vec3(2, 0, 0), 0.2f, 1.0f, 8, grey), "cylinder");
  ExpectOutwardFaces(shapes::Frustum(glm::vec3(0, 1, 0), 0.5f, 0.2f, 0.6f, 6, grey), "frustum");
  // A top radius of zero turns the frustum into a pointed spire, where the top corners fall
  // together.
  ExpectOutwardFaces(shapes::Frustum(glm::vec3(0, 0, 1), 0.3f, 0.0f, 0.4f, 5, grey), "spire");
  ExpectOutwardFaces(shapes::Gable(glm::vec3(1, 1, 0), glm::vec3(0.6f, 0.3f, 0.4f), grey), "gable");
}

TEST(Shapes, FrustumNarrowsToItsTopAndStaysOpenAtItsFoot) {
  const Mesh spire = shapes::Frustum(glm::vec3(0.0f), 0.5f, 0.0f, 1.0f, 6, glm::vec4(1.0f));
  const Bounds bounds = spire.ComputeBounds();
  EXPECT_NEAR(bounds.max.y, 1.0f, 1e-6f);
  // A bound equal to the full radius means that one corner lies on the x axis.
  EXPECT_NEAR(bounds.max.x, 0.5f, 1e-6f);
  for (const glm::vec3& n : spire.normals) EXPECT_GT(n.y, 0.0f) << "no face looks down";
  // Six sloping triangles and no cap: a point has nothing to cover.
  EXPECT_EQ(spire.triangles.size(), 6u * 3u);
  // At the point the top edge has no length, and normalising a zero vector would give NaN.
  for (const glm::vec3& n : spire.normals) EXPECT_FALSE(glm::any(glm::isnan(n)));
}

TEST(Shapes, HexWallIsOnlyTheUprightSides) {
  const Mesh wall = shapes::HexWall(0.9f, 0.5f, glm::vec4(1.0f));
  // Six sides of two triangles give 36 indices, so a cap at either end would raise the count.
  EXPECT_EQ(wall.triangles.size(), 6u * 2u * 3u);
  for (const glm::vec3& n : wall.normals) EXPECT_NEAR(n.y, 0.0f, 1e-6f) << "no cap";
  const Bounds bounds = wall.ComputeBounds();
  EXPECT_NEAR(bounds.min.y, 0.0f, 1e-6f);
  EXPECT_NEAR(bounds.max.y, 0.5f, 1e-6f);
  EXPECT_NEAR(bounds.max.x, 0.9f, 1e-6f);
}

TEST(Shapes, HexRingCoversTheBandBetweenItsRadii) {
  const Mesh ring = shapes::HexRing(0.5f, 1.0f, 0.2f, glm::vec4(1.0f));
  // Each side of the ring is a four-cornered strip split into two triangles, which again makes 36
  // indices.
  EXPECT_EQ(ring.triangles.size(), 6u * 2u * 3u);
  float area = 0.0f;
  for (size_t t = 0; t < ring.triangles.size(); t += 3) {
    const glm::vec3 a = ring.vertices[ring.triangles[t]];
    const glm::vec3 b = ring.vertices[ring.triangles[t + 1]];
    const glm::vec3 c = ring.vertices[ring.triangles[t + 2]];
    const glm::vec3 wound = glm::cross(b - a, c - a);
    EXPECT_GT(wound.y, 0.0f) << "faces up";
    // Half the length of the cross product is the triangle's area. Summing them catches gaps or
    // overlaps that the bounds would not show.
    area += 0.5f * glm::length(wound);
  }
  // A hexagon of corner distance r covers 3√3/2 r².
  EXPECT_NEAR(area, 2.598076f * (1.0f - 0.25f), 1e-4f);
  for (const glm::vec3& v : ring.vertices) EXPECT_FLOAT_EQ(v.y, 0.2f);
}

TEST(Shapes, TransformedMovesCornersAndTurnsNormals) {
  const Mesh box = shapes::Box(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f), glm::vec4(1.0f));
  // A quarter turn about z lays the box's height along -x, then it moves up by 3.
  glm::mat4 transform(1.0f);
  // GLM matrices are indexed by column, so these lines give the images of the axes: x goes to +y,
  // y goes to -x, and column 3 holds the move.
  transform[0] = glm::vec4(0, 1, 0, 0);
  transform[1] = glm::vec4(-1, 0, 0, 0);
  transform[3] = glm::vec4(0, 3, 0, 1);
  const Mesh turned = shapes::Transformed(box, transform);
  const Bounds bounds = turned.ComputeBounds();
  // The extents trade places: the height of 2 now lies along x and the width of 1 along y.
  EXPECT_NEAR(bounds.max.x - bounds.min.x, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds.max.y - bounds.min.y, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.Center().y, 3.0f, 1e-5f);
  // The top face (normal +y) now faces -x.
  EXPECT_NEAR(turned.normals[0].x, -1.0f, 1e-5f);
  // Normals must take the turn but not the move. Adding the shift of 3 as well would give (-1, 3,
  // 0), which is neither unit length nor the direction of the face.
  EXPECT_NEAR(glm::length(turned.normals[0]), 1.0f, 1e-5f);
}

TEST(Shapes, MergeMovesAndTurnsThePart) {
  Mesh whole = shapes::FlatQuad(1.0f, 1.0f, 0.0f, glm::vec4(1.0f));
  const Mesh part = shapes::Box(glm::vec3(1, 0, 0), glm::vec3(0.2f), glm::vec4(0, 0, 1, 1));
  shapes::Merge(whole, part, glm::vec3(0, 1, 0), 90.0f);
  // The quad brings 4 vertices and 6 indices, and the part is appended after them.
  ASSERT_EQ(whole.vertices.size(), 4 + part.vertices.size());
  EXPECT_EQ(whole.triangles.size(), 6 + part.triangles.size());
  // A quarter turn about the vertical axis takes +x to -z.
  Mesh moved;
  // Skips the quad's four vertices so that the bounds describe the merged part alone. Its centre
  // goes from (1, 0, 0) to (0, 0, -1) by the turn and to (0, 1, -1) by the move.
  moved.vertices.assign(whole.vertices.begin() + 4, whole.vertices.end());
  const glm::vec3 centre = moved.ComputeBounds().Center();
  EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 1.0f, 1e-5f);
  EXPECT_NEAR(centre.z, -1.0f, 1e-5f);
  EXPECT_EQ(whole.colours.back(), glm::vec4(0, 0, 1, 1));
  // The part's indices counted from its own first vertex, so they must be raised by the four
  // vertices already there.
  EXPECT_EQ(whole.triangles.back(), part.triangles.back() + 4);
}

}  // namespace
}  // namespace tl
