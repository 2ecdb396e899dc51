/*
 * Pins down where hexagon centres, corners, outline points and mesh vertices fall on the y = 0
 * plane, for both the flat and the pointy orientation. The corner tests compare against literal
 * numbers, and the mesh test then compares its vertices with Corner, so those literals anchor
 * both. HexTile's Corner and GetHexMesh are called beside the free functions and must follow the
 * same rules.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/hex_layout.h"
#include "board/hex_tile.h"

namespace tl {
namespace {

// The tolerance is absolute and tight: near 7.79, the largest value expected here, neighbouring
// floats are about 4.8e-7 apart, so a result may be off by about two steps. Larger coordinates
// would need a wider one.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(HexLayoutTest, CellCentres) {
  struct Case {
    int32_t q, r;
    float radius;
    HexOrientation orientation;
    glm::vec3 centre;
  };
  // The flat rows follow x = 1.5 * radius * q, z = √3 * radius * (r + q/2); the pointy rows follow
  // x = √3 * radius * (q + r/2), z = 1.5 * radius * r. For (2, -1) at radius 2 that gives (6, 0,
  // 0) flat and (5.196152, 0, -3) pointy.
  const Case cases[] = {
      {0, 0, 1.0f, HexOrientation::Flat, {0.0f, 0.0f, 0.0f}},
      {1, 0, 1.0f, HexOrientation::Flat, {1.5f, 0.0f, 0.8660254f}},
      {0, 1, 1.0f, HexOrientation::Flat, {0.0f, 0.0f, 1.7320508f}},
      {1, 0, 1.0f, HexOrientation::Pointy, {1.7320508f, 0.0f, 0.0f}},
      {0, 1, 1.0f, HexOrientation::Pointy, {0.8660254f, 0.0f, 1.5f}},
      {-3, 6, 1.0f, HexOrientation::Flat, {-4.5f, 0.0f, 7.794229f}},
      {2, -1, 2.0f, HexOrientation::Flat, {6.0f, 0.0f, 0.0f}},
      {2, -1, 2.0f, HexOrientation::Pointy, {5.196152f, 0.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q << "," << c.r);
    ExpectNear(CellCentre(c.q, c.r, c.radius, c.orientation), c.centre);
  }
}

TEST(HexLayoutTest, AdjacentFlatCentresAreRootThreeApart) {
  const glm::vec3 centre = CellCentre(0, 0, 1.0f, HexOrientation::Flat);
  // The six axial steps to a neighbour. Step (1, -1) lands at x = 1.5, z = -0.866, and √(2.25 +
  // 0.75) = √3.
  const int32_t steps[6][2] = {{1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}};
  for (const auto& step : steps)
    EXPECT_NEAR(glm::distance(centre, CellCentre(step[0], step[1], 1.0f, HexOrientation::Flat)),
                1.7320508f, 1e-6f);
}

TEST(HexLayoutTest, CornersStartAtZeroOrThirtyDegrees) {
  const glm::vec3 origin(0.0f);
  ExpectNear(Corner(origin, 1.0f, 0, HexOrientation::Flat), {1.0f, 0.0f, 0.0f});
  ExpectNear(Corner(origin, 1.0f, 1, HexOrientation::Flat), {0.5f, 0.0f, 0.8660254f});
  ExpectNear(Corner(origin, 1.0f, 3, HexOrientation::Flat), {-1.0f, 0.0f, 0.0f});
  ExpectNear(Corner(origin, 1.0f, 0, HexOrientation::Pointy), {0.8660254f, 0.0f, 0.5f});
  ExpectNear(Corner(origin, 1.0f, 1, HexOrientation::Pointy), {0.0f, 0.0f, 1.0f});
  // Pointy corner i lies at 60 * i + 30 degrees, turning from +x towards +z. Corner 3 is at 210
  // degrees, so radius 2 gives (-1.732, 0, -1).
  ExpectNear(Corner(origin, 2.0f, 3, HexOrientation::Pointy), {-1.7320508f, 0.0f, -1.0f});
  ExpectNear(Corner(origin, 2.0f, 4, HexOrientation::Pointy), {0.0f, 0.0f, -2.0f});
}

TEST(HexLayoutTest, CornerOfARaisedOriginLiesOnTheSea) {
  const glm::vec3 corner = Corner({3.0f, 2.0f, -1.0f}, 1.0f, 0, HexOrientation::Flat);
  // Exact on purpose: the origin's height of 2 must be dropped, not merely reduced.
  EXPECT_EQ(corner.y, 0.0f);
  ExpectNear(corner, {4.0f, 0.0f, -1.0f});
  ExpectNear(HexTile::Corner({3.0f, 2.0f, -1.0f}, 1.0f, 0, HexOrientation::Flat), corner);
}

TEST(HexLayoutTest, OutlineClosesOnItsFirstPoint) {
  const auto flat = OutlinePoints(glm::vec3(0.0f), 1.0f, HexOrientation::Flat);
  ExpectNear(flat[0], {1.0f, 0.0f, 0.0f});
  ExpectNear(flat[1], {0.5f, 0.0f, 0.8660254f});
  // Seven points describe six corners; the repeated one closes the line.
  ExpectNear(flat[6], flat[0]);
  const auto pointy = OutlinePoints(glm::vec3(0.0f), 1.0f, HexOrientation::Pointy);
  ExpectNear(pointy[0], {0.8660254f, 0.0f, 0.5f});
  ExpectNear(pointy[6], pointy[0]);
  for (const glm::vec3& point : OutlinePoints({5.0f, 1.0f, 2.0f}, 1.0f, HexOrientation::Flat))
    EXPECT_EQ(point.y, 0.0f);
}

TEST(HexLayoutTest, HexMeshData) {
  for (HexOrientation orientation : {HexOrientation::Flat, HexOrientation::Pointy}) {
    std::shared_ptr<const Mesh> mesh;
    GetHexMesh(1.0f, orientation, mesh);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Hexagonal Plane");
    ASSERT_EQ(mesh->vertices.size(), 6u);
    for (int32_t i = 0; i < 6; ++i)
      ExpectNear(mesh->vertices[i], Corner(glm::vec3(0.0f), 1.0f, i, orientation));
    // Four triangles span the six corners without a centre vertex. Their index order winds so that
    // the right-hand rule gives +y, in agreement with the normals checked below; swapping two
    // indices would turn a face over.
    EXPECT_EQ(mesh->triangles, (std::vector<uint32_t>{0, 2, 1, 0, 5, 2, 2, 5, 3, 3, 5, 4}));
    EXPECT_EQ(mesh->uv, (std::vector<glm::vec2>{{0.5f, 1.0f},
                                                {1.0f, 0.75f},
                                                {1.0f, 0.25f},
                                                {0.5f, 0.0f},
                                                {0.0f, 0.25f},
                                                {0.0f, 0.75f}}));
    ASSERT_EQ(mesh->normals.size(), 6u);
    for (const glm::vec3& normal : mesh->normals) ExpectNear(normal, {0.0f, 1.0f, 0.0f});
  }
}

TEST(HexLayoutTest, HexMeshReplacesTheSlot) {
  std::shared_ptr<const Mesh> slot;
  GetHexMesh(1.0f, HexOrientation::Flat, slot);
  // Holding the first mesh keeps it alive, so its address can't be reused and the inequality below
  // is meaningful. It also lets the last line prove that the old mesh was not rewritten.
  const std::shared_ptr<const Mesh> first = slot;
  HexTile::GetHexMesh(2.0f, HexOrientation::Pointy, slot);
  EXPECT_NE(slot, first);
  ExpectNear(slot->vertices[0], {1.7320508f, 0.0f, 1.0f});
  ExpectNear(first->vertices[0], {1.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace tl
