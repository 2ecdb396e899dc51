#include "content/island_looks.h"

#include <array>
#include <cmath>
#include <string>

#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/decoration.h"

namespace tl {

namespace {

using namespace looks;
namespace c = looks::colours;
using shapes::Box;
using shapes::Cone;
using shapes::Cylinder;
using shapes::Merge;

constexpr float kTop = kIslandTop;
// Corner distance of the ring on which walls, towers and rims stand.
constexpr float kRim = 0.82f;

// A point on the island's top surface.
glm::vec3 OnTop(float x, float z, float lift = 0.0f) {
  return {x, kTop + lift, z};
}

// The corner of the rim at `degrees` (0° is +x, 90° is +z, side 0 lies between 60° and 120°).
glm::vec3 RimCorner(float degrees, float radius = kRim) {
  const float a = glm::radians(degrees);
  return OnTop(radius * std::cos(a), radius * std::sin(a));
}

// The ground a look stands on when it replaces the bare island.
Mesh Ground(const glm::vec4& colour) {
  return Slab(0.88f, kTop - 0.06f, 0.06f, colour);
}

// A flat pool of water on the top surface.
Mesh Pool(const glm::vec3& centre, float radius) {
  return Cylinder(centre + glm::vec3(0.0f, 0.002f, 0.0f), radius, 0.012f, 8, c::kWater);
}

void BuildPlain(Scene& scene, Object& mesh) {
  Part(scene, mesh, "Plain", Slab(0.88f, kTop - 0.06f, 0.06f, c::kGrass));
}

void BuildRiver(Scene& scene, Object& mesh) {
  Object& river = Part(scene, mesh, "River", Ground(c::kGrass));
  Mesh pond = Pool(OnTop(0.0f, 0.0f), 0.3f);
  Merge(pond, Cylinder(OnTop(0.0f, 0.0f), 0.34f, 0.006f, 8, c::kSand));
  Part(scene, river, "Base", std::move(pond));
  // Water over the gap where three river islands meet: between sides 0 and 1, and 1 and 2.
  Object& covers = Holder(scene, river, "Covers");
  Part(scene, covers, "Cover01", Pool(RimCorner(60.0f, kIslandRadius), 0.26f));
  Part(scene, covers, "Cover12", Pool(RimCorner(0.0f, kIslandRadius), 0.26f));
}

void BuildPath(Scene& scene, Object& mesh) {
  Object& path = Part(scene, mesh, "Path", Ground(c::kGrass));
  Mesh crossing = Cylinder(OnTop(0.0f, 0.0f, 0.002f), 0.26f, 0.012f, 6, c::kDirt);
  Merge(crossing, Cylinder(OnTop(0.3f, -0.3f), 0.02f, 0.25f, 4, c::kWood));
  Merge(crossing, Box(OnTop(0.3f, -0.3f, 0.22f), glm::vec3(0.16f, 0.07f, 0.02f), c::kWood));
  Part(scene, path, "Base", std::move(crossing));
}

void BuildForest(Scene& scene, Object& mesh) {
  // The forest stands on the bare island, which stays shown under it.
  Object& forest = Holder(scene, mesh, "Forest");
  Object& grove = SidePiece(scene, RingHolder(scene, forest, "Props"), "Grove",
                            Cone(OnTop(0.0f, 0.62f), 0.12f, 0.08f, 5, c::kDarkGrass), 0.85f, 1.15f);
  auto& trees = Holder(scene, grove, "Trees").Add<RandomTile>();
  trees.randomChild = 2;
  const std::array<glm::vec3, 3> spots{OnTop(-0.14f, 0.52f), OnTop(0.13f, 0.6f),
                                       OnTop(0.0f, 0.42f)};
  for (size_t i = 0; i < spots.size(); ++i)
    Part(scene, trees.object(), "Pine" + std::to_string(i), Conifer(spots[i], 0.34f));

  Mesh tree = Conifer(OnTop(0.0f, 0.0f), 0.75f);
  Merge(tree, Conifer(OnTop(0.16f, -0.14f), 0.45f));
  Part(scene, forest, "Tree", std::move(tree));
  Part(scene, forest, "Icon", Conifer(OnTop(0.0f, 0.0f), 0.22f));
}

void BuildMountain(Scene& scene, Object& mesh) {
  Mesh body = Ground(c::kCliff);
  Merge(body, Cone(OnTop(0.0f, 0.0f), 0.5f, 0.75f, 6, c::kRock));
  Merge(body, Cone(OnTop(0.0f, 0.0f, 0.45f), 0.2f, 0.3f, 6, c::kSnow));
  Object& mountain = Part(scene, mesh, "Mountain", std::move(body));
  SidePiece(scene, RingHolder(scene, mountain, "Props"), "Foothill",
            Cone(OnTop(0.0f, 0.58f), 0.17f, 0.24f, 5, c::kCliff), 0.8f, 1.2f);
  // The spring at the mountain's foot, shown while no river leaves it.
  Part(scene, mountain, "Base", Pool(OnTop(-0.42f, -0.22f), 0.13f));
}

void BuildCrops(Scene& scene, Object& mesh) {
  Object& crops = Part(scene, mesh, "Crops", Ground(c::kMeadow));
  Mesh field = Box(OnTop(0.0f, 0.54f, 0.03f), glm::vec3(0.42f, 0.06f, 0.24f), c::kWheat);
  Merge(field, Box(OnTop(0.0f, 0.54f, 0.061f), glm::vec3(0.42f, 0.002f, 0.03f), c::kDirt));
  SidePiece(scene, RingHolder(scene, crops, "Props"), "Field", std::move(field), 0.9f, 1.1f);

  Mesh tower = Cylinder(OnTop(0.0f, 0.0f), 0.15f, 0.42f, 8, c::kPlaster);
  Merge(tower, Cone(OnTop(0.0f, 0.0f, 0.42f), 0.19f, 0.18f, 8, c::kRoof));
  Object& mill = Part(scene, crops, "Mill", std::move(tower));
  Mesh blades = Box(glm::vec3(0.0f), glm::vec3(0.5f, 0.05f, 0.02f), c::kWood);
  Merge(blades, Box(glm::vec3(0.0f), glm::vec3(0.05f, 0.5f, 0.02f), c::kWood));
  Object& sails = Part(scene, mill, "Sails", std::move(blades));
  sails.localPosition = OnTop(0.0f, 0.17f, 0.34f);
  sails.Add<AnimationSwitch>().name = "mill_sails";
}

void BuildVillage(Scene& scene, Object& mesh) {
  Object& village = Part(scene, mesh, "Village", Ground(c::kGrass));
  SidePiece(scene, RingHolder(scene, village, "Props"), "Home",
            House(OnTop(0.0f, 0.56f), glm::vec3(0.2f, 0.15f, 0.18f), c::kPlaster, c::kRoof), 0.85f,
            1.1f);
  Part(scene, village, "Icon", Cone(OnTop(0.0f, 0.0f), 0.16f, 0.24f, 3, c::kWood));
  Part(scene, village, "House",
       House(OnTop(0.0f, 0.0f), glm::vec3(0.32f, 0.26f, 0.3f), c::kPlaster, c::kRoof));
}

void BuildCity(Scene& scene, Object& mesh) {
  Object& city = Part(scene, mesh, "City", Ground(c::kStone));
  Mesh buildings = House(OnTop(0.0f, 0.0f), glm::vec3(0.3f, 0.5f, 0.3f), c::kStone, c::kRoof);
  Merge(buildings, House(OnTop(0.3f, 0.1f), glm::vec3(0.18f, 0.2f, 0.16f), c::kPlaster, c::kRoof));
  Merge(buildings,
        House(OnTop(-0.28f, -0.14f), glm::vec3(0.18f, 0.22f, 0.18f), c::kPlaster, c::kRoof));
  for (int corner = 0; corner < 6; ++corner)
    Merge(buildings, Cylinder(RimCorner(60.0f * corner), 0.08f, 0.32f, 6, c::kStone));
  Object& town = Part(scene, city, "Town", std::move(buildings));

  // Wall pieces must meet at the corner towers, so they keep their size.
  const float wallZ = kRim * 0.866f;
  Object& segment = SidePiece(scene, RingHolder(scene, town, "Walls"), "WallSegment", Mesh{});
  Part(scene, segment, "Wall",
       Box(OnTop(0.0f, wallZ, 0.1f), glm::vec3(0.74f, 0.2f, 0.07f), c::kStone));
  Mesh gate = Box(OnTop(-0.22f, wallZ, 0.12f), glm::vec3(0.1f, 0.24f, 0.1f), c::kStone);
  Merge(gate, Box(OnTop(0.22f, wallZ, 0.12f), glm::vec3(0.1f, 0.24f, 0.1f), c::kStone));
  Merge(gate, Box(OnTop(0.0f, wallZ, 0.22f), glm::vec3(0.54f, 0.05f, 0.1f), c::kStone));
  Merge(gate, Box(OnTop(0.0f, wallZ, 0.005f), glm::vec3(0.26f, 0.01f, 0.2f), c::kDirt));
  Part(scene, segment, "Gate", std::move(gate));
}

void BuildFisher(Scene& scene, Object& mesh) {
  Object& fisher = Part(scene, mesh, "Fisher", Ground(c::kSand));
  Object& jetty = SidePiece(
      scene, RingHolder(scene, fisher, "Props"), "Jetty",
      Box(OnTop(0.0f, 0.78f, -0.04f), glm::vec3(0.12f, 0.03f, 0.36f), c::kWood), 0.9f, 1.1f);
  Object& moored = Holder(scene, jetty, "Object");
  Mesh boat = Box(glm::vec3(0.17f, 0.05f, 0.9f), glm::vec3(0.12f, 0.08f, 0.26f), c::kRoof);
  Merge(boat, Cylinder(glm::vec3(0.17f, 0.09f, 0.9f), 0.01f, 0.26f, 4, c::kWood));
  Merge(boat, Box(glm::vec3(0.17f, 0.24f, 0.94f), glm::vec3(0.01f, 0.14f, 0.1f), c::kPlaster));
  Part(scene, moored, "Boat", std::move(boat));
  Part(scene, fisher, "Hut",
       House(OnTop(0.0f, 0.0f), glm::vec3(0.28f, 0.18f, 0.24f), c::kWood, c::kRoof));
}

void BuildMine(Scene& scene, Object& mesh) {
  Object& mine = Part(scene, mesh, "Mine", Ground(c::kRock));
  Mesh heap = Cone(OnTop(0.0f, 0.56f), 0.16f, 0.16f, 5, c::kOre);
  Merge(heap, Box(OnTop(0.05f, 0.6f, 0.12f), glm::vec3(0.05f), c::kGold));
  SidePiece(scene, RingHolder(scene, mine, "Props"), "OreHeap", std::move(heap), 0.8f, 1.2f);
  Mesh shaft = House(OnTop(0.0f, 0.0f), glm::vec3(0.3f, 0.2f, 0.26f), c::kWood, c::kDarkRock);
  Merge(shaft, Box(OnTop(0.0f, 0.131f, 0.07f), glm::vec3(0.12f, 0.14f, 0.01f), c::kOre));
  Part(scene, mine, "Shaft", std::move(shaft));
  Part(scene, mine, "Chimney", Cylinder(OnTop(0.24f, -0.24f), 0.06f, 0.5f, 6, c::kDarkRock));
}

void BuildRocks(Scene& scene, Object& mesh) {
  Object& rocks = Part(scene, mesh, "Rocks", Ground(c::kCliff));
  Object& pieces = Holder(scene, rocks, "Props");
  const std::array<glm::vec3, 5> spots{OnTop(0.0f, 0.0f), OnTop(0.42f, 0.24f), OnTop(-0.4f, 0.2f),
                                       OnTop(0.1f, -0.46f), OnTop(-0.32f, -0.34f)};
  for (size_t i = 0; i < spots.size(); ++i) {
    Mesh boulder = Cone(glm::vec3(0.0f), 0.2f, 0.26f, 5, c::kRock);
    Merge(boulder, Cone(glm::vec3(0.12f, 0.0f, 0.06f), 0.1f, 0.14f, 4, c::kDarkRock));
    Object& piece = Part(scene, pieces, "Boulder" + std::to_string(i), std::move(boulder));
    piece.localPosition = spots[i];
    auto& prop = piece.Add<Prop>();
    prop.minScale = 0.8f;
    prop.maxScale = 1.2f;
    prop.randomAngle = true;
  }
}

void BuildLodge(Scene& scene, Object& mesh) {
  Object& lodge = Part(scene, mesh, "Lodge", Ground(c::kDarkGrass));
  Mesh logs;
  for (int i = 0; i < 3; ++i)
    Merge(logs,
          Box(OnTop(0.0f, 0.52f + 0.07f * i, 0.035f), glm::vec3(0.3f, 0.07f, 0.06f), c::kTrunk));
  Merge(logs, Box(OnTop(0.0f, 0.56f, 0.1f), glm::vec3(0.26f, 0.06f, 0.06f), c::kTrunk));
  SidePiece(scene, RingHolder(scene, lodge, "Props"), "LogPile", std::move(logs), 0.85f, 1.1f);
  Part(scene, lodge, "Cabin",
       House(OnTop(0.0f, 0.0f), glm::vec3(0.3f, 0.2f, 0.26f), c::kWood, c::kTrunk));
  Part(scene, lodge, "Chimney",
       Box(OnTop(0.1f, -0.05f, 0.32f), glm::vec3(0.06f, 0.24f, 0.06f), c::kDarkRock));
}

void BuildJunctions(Scene& scene, Object& mesh) {
  Object& junction = SidePiece(scene, RingHolder(scene, mesh, "Junctions"), "Junction", Mesh{});
  // The road stub at the edge; switching the junction on puts it at (0, 0, 0.8).
  Object& stub = Part(scene, junction, "Mesh",
                      Box(OnTop(0.0f, 0.0f, 0.008f), glm::vec3(0.24f, 0.016f, 0.34f), c::kDirt));
  stub.localPosition = glm::vec3(0.0f, 0.0f, 0.8f);
}

void BuildBridges(Scene& scene, Object& mesh) {
  Mesh bridge = Box(OnTop(0.0f, 0.86f, -0.02f), glm::vec3(0.28f, 0.04f, 0.3f), c::kWood);
  Merge(bridge, Box(OnTop(-0.13f, 0.86f, 0.04f), glm::vec3(0.03f, 0.06f, 0.3f), c::kTrunk));
  Merge(bridge, Box(OnTop(0.13f, 0.86f, 0.04f), glm::vec3(0.03f, 0.06f, 0.3f), c::kTrunk));
  SidePiece(scene, RingHolder(scene, mesh, "Bridges"), "Bridge", std::move(bridge));
}

void BuildDeco(Scene& scene, Object& mesh) {
  Object& deco = Holder(scene, mesh, "Deco");
  deco.Add<DecoGenerator>();
  auto& tufts = Holder(scene, deco, "Tufts").Add<RandomTile>();
  tufts.randomChild = 2;
  const std::array<glm::vec3, 4> spots{RimCorner(20.0f, 0.7f), RimCorner(140.0f, 0.68f),
                                       RimCorner(200.0f, 0.72f), RimCorner(290.0f, 0.66f)};
  for (size_t i = 0; i < spots.size(); ++i) {
    Mesh tuft = Cone(spots[i], 0.05f, 0.08f, 4, c::kMeadow);
    Merge(tuft, Box(spots[i] + glm::vec3(0.04f, 0.07f, 0.0f), glm::vec3(0.025f), c::kGold));
    Part(scene, tufts.object(), "Tuft" + std::to_string(i), std::move(tuft));
  }
}

void BuildCounter(Scene& scene, Object& mesh) {
  Object& counter = Holder(scene, mesh, "Counter");
  auto& badge = counter.Add<SpriteDisplay>();
  badge.sprite = Sprite{"counter_badge"};
  badge.size = glm::vec2(0.5f);
  counter.localPosition = OnTop(0.0f, 0.0f, 0.8f);
  counter.Hide();
}

}  // namespace

void BuildIslandLooks(Scene& scene, Object& mesh) {
  BuildPlain(scene, mesh);
  BuildRiver(scene, mesh);
  BuildPath(scene, mesh);
  BuildForest(scene, mesh);
  BuildMountain(scene, mesh);
  BuildCrops(scene, mesh);
  BuildVillage(scene, mesh);
  BuildCity(scene, mesh);
  BuildFisher(scene, mesh);
  BuildMine(scene, mesh);
  BuildRocks(scene, mesh);
  BuildLodge(scene, mesh);
  BuildJunctions(scene, mesh);
  BuildBridges(scene, mesh);
  BuildDeco(scene, mesh);
  BuildCounter(scene, mesh);
  Holder(scene, mesh, "Rivers");
  Holder(scene, mesh, "Paths");
}

}  // namespace tl
