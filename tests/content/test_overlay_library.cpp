#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "engine/display.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// Centre of an island's cell to the midpoint of each edge, for cells of radius 1.
constexpr float kApothem = 0.8660254f;

// Unit direction of side k in the x-z plane, from the side offsets (Δq, Δr) of the neighbour
// cells and the flat layout's cell centres x = 1.5 Δq, z = (0.5 Δq + Δr) √3.
glm::vec2 SideDirection(int k) {
  static constexpr int kOffsets[6][2] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};
  const float dq = static_cast<float>(kOffsets[k][0]);
  const float dr = static_cast<float>(kOffsets[k][1]);
  return glm::normalize(glm::vec2(1.5f * dq, (0.5f * dq + dr) * 1.7320508f));
}

// The sides a connection code names; fails the test when the code is not ascending side numbers
// joined by "-".
std::set<int> ParseCode(const std::string& code) {
  std::set<int> sides;
  int last = -1;
  for (size_t i = 0; i < code.size(); i += 2) {
    const int side = code[i] - '0';
    EXPECT_TRUE(side > last && side < 6) << code;
    EXPECT_TRUE(i + 1 == code.size() || code[i + 1] == '-') << code;
    sides.insert(side);
    last = side;
  }
  EXPECT_FALSE(sides.empty()) << code;
  return sides;
}

// The sides whose edge midpoint the overlay's mesh reaches once turned by the overlay's rotation.
// A side counts as reached when a vertex lies on its edge; any side the mesh comes near without
// reaching, or an edge it crosses, fails the test.
std::set<int> SidesReached(const Object& overlay) {
  const Mesh& mesh = *overlay.Get<MeshDisplay>()->mesh;
  std::array<float, 6> farthest{};
  farthest.fill(-1.0f);
  for (const glm::vec3& vertex : mesh.vertices) {
    const glm::vec3 turned = overlay.localRotation * vertex;
    for (int k = 0; k < 6; ++k)
      farthest[k] =
          std::max(farthest[k], glm::dot(glm::vec2(turned.x, turned.z), SideDirection(k)));
  }
  std::set<int> reached;
  for (int k = 0; k < 6; ++k) {
    EXPECT_LE(farthest[k], kApothem + 1e-4f) << overlay.name() << " crosses edge " << k;
    if (farthest[k] >= kApothem - 1e-4f) {
      reached.insert(k);
    } else {
      EXPECT_LT(farthest[k], 0.7f) << overlay.name() << " nearly reaches side " << k;
    }
  }
  return reached;
}

// The number a mesh carries in the last two characters of its name.
size_t MeshNumber(const Mesh& mesh) {
  return static_cast<size_t>(std::stoi(mesh.name.substr(mesh.name.size() - 2)));
}

class OverlayLibraryTest : public testing::Test {
 protected:
  OverlayLibraryTest() : grid_(*BuildStoredBoard(scene_).Get<HexGrid>()) {}

  const Object& Rivers() const { return *grid_.riverObjects; }
  const Object& Roads() const { return *grid_.pathsObjects; }

  Scene scene_;
  HexGrid& grid_;
};

TEST_F(OverlayLibraryTest, RiverLibraryHoldsOneOverlayForEachOfTheSixtyThreeCodes) {
  std::set<std::set<int>> sets;
  for (const auto& overlay : Rivers().children()) sets.insert(ParseCode(overlay->name()));
  EXPECT_EQ(Rivers().ChildCount(), 63u);
  EXPECT_EQ(sets.size(), 63u);
  for (const char* code : {"0", "1-4", "0-1-4", "0-3", "0-2-3-5", "0-1-2-3-4-5"})
    EXPECT_NE(Rivers().Child(code), nullptr) << code;
}

TEST_F(OverlayLibraryTest, EachOverlayJoinsExactlyTheSidesOfItsCode) {
  for (const Object* library : {&Rivers(), &Roads()}) {
    for (const auto& overlay : library->children()) {
      SCOPED_TRACE(library->name() + " " + overlay->name());
      EXPECT_EQ(SidesReached(*overlay), ParseCode(overlay->name()));
    }
  }
}

TEST_F(OverlayLibraryTest, OverlaysStandAtTheIslandCentreTurnedOnlyAboutTheVerticalAxis) {
  for (const auto& overlay : Rivers().children()) {
    SCOPED_TRACE(overlay->name());
    EXPECT_EQ(overlay->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(overlay->localScale, glm::vec3(1.0f));
    const glm::vec3 up = overlay->localRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_TRUE(overlay->shownSelf());
  }
}

TEST_F(OverlayLibraryTest, MeshesAreNumberedSharedAndAllUsed) {
  ASSERT_FALSE(grid_.riverMeshes.empty());
  ASSERT_EQ(grid_.pathMeshes.size(), grid_.riverMeshes.size());
  std::vector<bool> used(grid_.riverMeshes.size(), false);
  for (size_t i = 0; i < grid_.riverMeshes.size(); ++i) {
    const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    EXPECT_EQ(grid_.riverMeshes[i]->name, "River" + number);
    EXPECT_EQ(grid_.pathMeshes[i]->name, "Road" + number);
  }
  for (const auto& overlay : Rivers().children()) {
    const auto& mesh = overlay->Get<MeshDisplay>()->mesh;
    const size_t n = MeshNumber(*mesh);
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, grid_.riverMeshes.size());
    EXPECT_EQ(mesh, grid_.riverMeshes[n - 1]) << overlay->name();
    used[n - 1] = true;
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
}

TEST_F(OverlayLibraryTest, RoadLibraryMirrorsTheRiverLibraryWithTheMatchingRoadMeshes) {
  ASSERT_EQ(Roads().ChildCount(), Rivers().ChildCount());
  for (size_t i = 0; i < Rivers().ChildCount(); ++i) {
    const Object& river = Rivers().ChildAt(i);
    const Object& road = Roads().ChildAt(i);
    SCOPED_TRACE(river.name());
    EXPECT_EQ(road.name(), river.name());
    EXPECT_EQ(road.localRotation, river.localRotation);
    const size_t n = MeshNumber(*river.Get<MeshDisplay>()->mesh);
    EXPECT_EQ(road.Get<MeshDisplay>()->mesh, grid_.pathMeshes[n - 1]);
  }
}

}  // namespace
}  // namespace tl
