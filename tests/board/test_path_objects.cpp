/*
 * Exercises GeneratePathObjects, which turns the river overlays below one library object into road
 * overlays below another. A road is a copy of its river, with the same name, placement, material
 * and children, but with its mesh exchanged for the road mesh whose number ends the river mesh's
 * name. The fixture builds both libraries and the board in one scene; the tests add rivers, run
 * the generator and read the roads back in order. Bad overlays must raise OverlayLibraryError and
 * leave the roads made before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "engine/display.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// Kept below ten, because the names are built by appending the number to "Road0".
constexpr size_t kRoadMeshCount = 8;

// Makes a new mesh per call, so two meshes of one name still differ by address. The tests rely on
// that when they compare mesh pointers instead of names.
std::shared_ptr<const Mesh> NamedMesh(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  return mesh;
}

// A board whose river and road libraries stand under a hidden holder, with eight road meshes
// "Road01" to "Road08".
class PathObjectsTest : public testing::Test {
 protected:
  // The holder must exist before the two libraries that name it as parent. The raw pointers kept
  // here refer to objects living in scene_, so they must not be used after the scene or those
  // objects are gone.
  PathObjectsTest() {
    Object& library = scene_.Create("Library");
    library.Hide();
    rivers_ = &scene_.Create("Rivers", &library);
    roads_ = &scene_.Create("Roads", &library);
    grid_ = &scene_.Create("Board").Add<HexGrid>();
    grid_->riverObjects = Ref<Object>(rivers_);
    grid_->pathsObjects = Ref<Object>(roads_);
    for (size_t n = 1; n <= kRoadMeshCount; ++n)
      grid_->pathMeshes.push_back(NamedMesh("Road0" + std::to_string(n)));
  }

  // A river overlay named `code` showing a mesh named `meshName`.
  Object& AddRiver(const std::string& code, const std::string& meshName) {
    Object& overlay = scene_.Create(code, rivers_);
    overlay.Add<MeshDisplay>().mesh = NamedMesh(meshName);
    return overlay;
  }

  // Keeps the child order, so comparing with a list of names also checks the order in which roads
  // were added.
  std::vector<std::string> RoadNames() const {
    std::vector<std::string> names;
    for (const auto& road : roads_->children()) names.push_back(road->name());
    return names;
  }

  // Reads the display on the road object itself; a road whose display sits on a child has to be
  // looked up through that child.
  const Mesh* RoadMesh(size_t index) const {
    return roads_->ChildAt(index).Get<MeshDisplay>()->mesh.get();
  }

  Scene scene_;
  Object* rivers_ = nullptr;
  Object* roads_ = nullptr;
  HexGrid* grid_ = nullptr;
};

TEST_F(PathObjectsTest, RiverMeshSevenGivesARoadOfTheSameNameAndPlacementWithRoadMeshSeven) {
  Object& river = AddRiver("1-4", "River07");
  river.localPosition = glm::vec3(0.1f, 0.2f, -0.3f);
  river.localRotation = glm::angleAxis(glm::radians(120.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  river.localScale = glm::vec3(0.9f);
  river.Get<MeshDisplay>()->material = Material{"overlay", glm::vec4(1.0f)};
  // A child without a display, to show that the whole overlay is copied and not just its mesh and
  // placement.
  scene_.Create("Ripple", &river);

  grid_->GeneratePathObjects();

  ASSERT_EQ(RoadNames(), std::vector<std::string>{"1-4"});
  const Object& road = roads_->ChildAt(0);
  // Numbers in mesh names start at 1 and the list at 0, so "River07" selects pathMeshes[6].
  EXPECT_EQ(RoadMesh(0), grid_->pathMeshes[6].get());
  EXPECT_EQ(road.localPosition, river.localPosition);
  EXPECT_EQ(road.localRotation, river.localRotation);
  EXPECT_EQ(road.localScale, river.localScale);
  EXPECT_EQ(road.Get<MeshDisplay>()->material, river.Get<MeshDisplay>()->material);
  EXPECT_NE(road.Child("Ripple"), nullptr);
  // The river overlay itself is left as it was.
  EXPECT_EQ(river.Get<MeshDisplay>()->mesh->name, "River07");
  EXPECT_EQ(rivers_->ChildCount(), 1u);
}

TEST_F(PathObjectsTest, EmptyRiverLibraryMakesNoRoads) {
  grid_->GeneratePathObjects();
  EXPECT_EQ(roads_->ChildCount(), 0u);
}

TEST_F(PathObjectsTest, TwoRiversWithOneMeshGiveTwoRoadsWithOneMeshAndTheirOwnNames) {
  AddRiver("0-3", "River02");
  AddRiver("1-4", "River02");
  AddRiver("0", "River01");
  grid_->GeneratePathObjects();
  // Names come from the overlay objects and meshes from the mesh names, so a shared mesh must not
  // merge two roads. The order is that of the river library.
  EXPECT_EQ(RoadNames(), (std::vector<std::string>{"0-3", "1-4", "0"}));
  EXPECT_EQ(RoadMesh(0), grid_->pathMeshes[1].get());
  EXPECT_EQ(RoadMesh(1), grid_->pathMeshes[1].get());
  EXPECT_EQ(RoadMesh(2), grid_->pathMeshes[0].get());
}

TEST_F(PathObjectsTest, RunningAgainAddsASecondRoadForEveryName) {
  AddRiver("0", "River01");
  AddRiver("0-1", "River08");
  grid_->GeneratePathObjects();
  grid_->GeneratePathObjects();
  // Existing roads are neither cleared nor reused: two overlays and two runs give four roads.
  // Index 3 is the second run's "0-1", and "River08" selects pathMeshes[7].
  EXPECT_EQ(RoadNames(), (std::vector<std::string>{"0", "0-1", "0", "0-1"}));
  EXPECT_EQ(RoadMesh(3), grid_->pathMeshes[7].get());
}

TEST_F(PathObjectsTest, DisplayBelowTheOverlayGetsTheRoadMesh) {
  Object& river = scene_.Create("2-5", rivers_);
  scene_.Create("Water", &river).Add<MeshDisplay>().mesh = NamedMesh("River03");
  grid_->GeneratePathObjects();
  ASSERT_EQ(RoadNames(), std::vector<std::string>{"2-5"});
  EXPECT_EQ(roads_->ChildAt(0).Child("Water")->Get<MeshDisplay>()->mesh, grid_->pathMeshes[2]);
}

TEST_F(PathObjectsTest, OverlayWithoutAUsableNumberStopsTheRunAndKeepsEarlierRoads) {
  struct Case {
    const char* label;
    // The bad overlay's mesh name; none for an overlay without a display.
    std::optional<std::string> meshName;
    // Tells a display holding a null mesh from one whose mesh has an empty name. It counts only
    // when meshName is set, since that is what adds the display.
    bool nullMesh = false;
  };
  // A usable name ends in two digits giving a number from 1 to 8, the count of road meshes.
  // "River09" therefore just misses, and "River00" has no index below it.
  const Case cases[] = {
      {"letters", "RiverAB"},
      {"one digit", "River7x"},
      {"space before the digit", "River 7"},
      {"name too short", "7"},
      {"empty name", ""},
      {"number zero", "River00"},
      {"one past the road meshes", "River09"},
      {"far past the road meshes", "River99"},
      {"no display", std::nullopt},
      {"display without mesh", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Loops over a copy of the child list, because removing a child changes the list being walked.
    for (const auto& child : std::vector(rivers_->children())) scene_.RemoveNow(*child);
    for (const auto& child : std::vector(roads_->children())) scene_.RemoveNow(*child);
    // One good overlay stands before the bad one and one after it, so the result shows both that
    // earlier work stays and that the run stops.
    AddRiver("0", "River01");
    Object& bad = scene_.Create("0-1", rivers_);
    if (c.meshName) bad.Add<MeshDisplay>().mesh = c.nullMesh ? nullptr : NamedMesh(*c.meshName);
    AddRiver("2", "River02");

    try {
      grid_->GeneratePathObjects();
      ADD_FAILURE() << "no error";
    } catch (const OverlayLibraryError& error) {
      // The message must name the offending overlay in quotes, so that its place in the library
      // can be found.
      EXPECT_NE(std::string(error.what()).find("'0-1'"), std::string::npos) << error.what();
    }
    // Neither a half-made "0-1" nor the later "2" may appear.
    EXPECT_EQ(RoadNames(), std::vector<std::string>{"0"});
  }
}

TEST_F(PathObjectsTest, MissingRoadLibraryIsAnErrorAtTheFirstOverlay) {
  AddRiver("0", "River01");
  // One valid river is present, so the missing road library is the sole cause of the error.
  grid_->pathsObjects = nullptr;
  EXPECT_THROW(grid_->GeneratePathObjects(), OverlayLibraryError);
  EXPECT_EQ(roads_->ChildCount(), 0u);
}

}  // namespace
}  // namespace tl
