#include "content/island_looks.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/decoration.h"
#include "presentation/motion.h"
#include "rules/island_types.h"

namespace tl {

namespace {

using namespace looks;
namespace c = looks::colours;
using shapes::Box;
using shapes::Cone;
using shapes::Cylinder;
using shapes::Frustum;
using shapes::Gable;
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

// A chimney's smoke: a few soft looping puffs, started one after another, rising from `top`.
void AddSmoke(Scene& scene, Object& chimney, const glm::vec3& top) {
  Object& smoke = Holder(scene, chimney, "Smoke");
  smoke.localPosition = top;
  auto& emitter = smoke.Add<SmokeEmitter>();
  constexpr int kPuffs = 3;
  constexpr float kLifetime = 2.4f;
  emitter.interval = kLifetime / kPuffs;
  for (int i = 0; i < kPuffs; ++i) {
    Object& puff = Holder(scene, smoke, "Puff" + std::to_string(i));
    puff.localScale = glm::vec3(0.3f);
    auto& particles = puff.Add<ParticleEffect>();
    particles.kind = "smoke";
    particles.colour = c::kSmoke;
    particles.count = 2;
    particles.lifetime = kLifetime;
    particles.loop = true;
    particles.playOnStart = false;
  }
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
  Object& treeHolder = Holder(scene, grove, "Trees");
  treeHolder.localPosition = -kPieceFoot;
  auto& trees = treeHolder.Add<RandomTile>();
  trees.randomChild = 2;
  // Three forms, two of which each grove shows: a pine, a round broadleaf and a slim poplar.
  Part(scene, trees.object(), "Pine", Conifer(OnTop(-0.14f, 0.52f), 0.36f));
  Part(scene, trees.object(), "Broadleaf", Broadleaf(OnTop(0.13f, 0.6f), 0.3f));
  Part(scene, trees.object(), "Poplar", Poplar(OnTop(0.0f, 0.42f), 0.4f));

  Mesh tree = Broadleaf(OnTop(0.0f, 0.02f), 0.62f);
  Merge(tree, Conifer(OnTop(0.2f, -0.16f), 0.5f));
  Merge(tree, Poplar(OnTop(-0.2f, -0.12f), 0.5f));
  Part(scene, forest, "Tree", std::move(tree));
  Part(scene, forest, "Icon", Conifer(OnTop(0.0f, 0.0f), 0.22f));
}

void BuildMountain(Scene& scene, Object& mesh) {
  // Two peaks; each snow cap is a little wider than the rock it sits on, so it reads as a cap.
  Mesh body = Ground(c::kCliff);
  Merge(body, Frustum(glm::vec3(0.0f), 0.52f, 0.2f, 0.5f, 6, c::kRock), OnTop(0.02f, 0.0f), 10.0f);
  Merge(body, Frustum(glm::vec3(0.0f), 0.25f, 0.0f, 0.3f, 6, c::kSnow), OnTop(0.02f, 0.0f, 0.47f),
        10.0f);
  Merge(body, Frustum(glm::vec3(0.0f), 0.3f, 0.11f, 0.28f, 5, c::kDarkRock), OnTop(0.3f, -0.2f),
        20.0f);
  Merge(body, Frustum(glm::vec3(0.0f), 0.14f, 0.0f, 0.14f, 5, c::kSnow), OnTop(0.3f, -0.2f, 0.26f),
        20.0f);
  Object& mountain = Part(scene, mesh, "Mountain", std::move(body));
  SidePiece(scene, RingHolder(scene, mountain, "Props"), "Foothill",
            Cone(OnTop(0.0f, 0.58f), 0.17f, 0.24f, 5, c::kCliff), 0.8f, 1.2f);
  // The spring at the mountain's foot, shown while no river leaves it.
  Part(scene, mountain, "Base", Pool(OnTop(-0.42f, -0.22f), 0.13f));
}

void BuildCrops(Scene& scene, Object& mesh) {
  Object& crops = Part(scene, mesh, "Crops", Ground(c::kMeadow));
  // A ploughed field: three ridges of wheat on a strip of earth.
  Mesh field = Box(OnTop(0.0f, 0.55f, 0.01f), glm::vec3(0.44f, 0.02f, 0.26f), c::kDirt);
  for (float z : {0.47f, 0.55f, 0.63f})
    Merge(field, Gable(OnTop(0.0f, z, 0.02f), glm::vec3(0.42f, 0.06f, 0.055f), c::kWheat));
  Object& fields = RingHolder(scene, crops, "Props");
  // The crops sway while they produce; the mill's sails follow the same switch.
  fields.Add<AnimationSwitch>().name = "crops_sway";
  SidePiece(scene, fields, "Field", std::move(field), 0.9f, 1.1f);

  Mesh tower = Frustum(OnTop(0.0f, 0.0f), 0.18f, 0.12f, 0.5f, 8, c::kPlaster);
  Merge(tower, Cone(OnTop(0.0f, 0.0f, 0.5f), 0.16f, 0.18f, 8, c::kRoof));
  Merge(tower, Box(OnTop(0.0f, 0.18f, 0.07f), glm::vec3(0.07f, 0.12f, 0.02f), c::kWood));
  Object& mill = Part(scene, crops, "Mill", std::move(tower));
  // Four arms, each a spar with its sail cloth trailing on one side; they turn about +z.
  Mesh arms = Box(glm::vec3(0.0f), glm::vec3(0.05f, 0.05f, 0.04f), c::kWood);
  for (int arm = 0; arm < 4; ++arm) {
    Mesh blade = Box(glm::vec3(0.0f, 0.18f, 0.0f), glm::vec3(0.02f, 0.36f, 0.015f), c::kWood);
    Merge(blade, Box(glm::vec3(0.04f, 0.21f, 0.0f), glm::vec3(0.06f, 0.27f, 0.008f), c::kSail));
    Merge(arms, shapes::Transformed(blade, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * arm),
                                                       glm::vec3(0.0f, 0.0f, 1.0f))));
  }
  Object& sails = Part(scene, mill, "Sails", std::move(arms));
  sails.localPosition = OnTop(0.0f, 0.2f, 0.42f);
  auto& spinner = sails.Add<Spinner>();
  spinner.degreesPerSecond = 70.0f;
  spinner.followsAnimation = true;
}

void BuildVillage(Scene& scene, Object& mesh) {
  Object& village = Part(scene, mesh, "Village", Ground(c::kGrass));
  Mesh home = Cottage(OnTop(0.0f, 0.56f), glm::vec3(0.22f, 0.13f, 0.16f), c::kPlaster, c::kRoof);
  Merge(home, Box(OnTop(0.06f, 0.52f, 0.2f), glm::vec3(0.03f, 0.08f, 0.03f), c::kDarkRock));
  Merge(home, Box(OnTop(0.0f, 0.645f, 0.045f), glm::vec3(0.05f, 0.09f, 0.01f), c::kWood));
  SidePiece(scene, RingHolder(scene, village, "Props"), "Home", std::move(home), 0.85f, 1.1f);
  // A village that does not grow yet is a camp: a canvas tent by a fire.
  Mesh camp = shapes::Transformed(Gable(glm::vec3(0.0f), glm::vec3(0.3f, 0.22f, 0.26f), c::kSail),
                                  glm::rotate(glm::translate(glm::mat4(1.0f), OnTop(-0.04f, 0.0f)),
                                              glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  Merge(camp, Cone(OnTop(0.2f, 0.12f), 0.05f, 0.07f, 5, c::kRoof));
  Merge(camp, Box(glm::vec3(0.0f, 0.01f, 0.0f), glm::vec3(0.12f, 0.02f, 0.025f), c::kTrunk),
        OnTop(0.2f, 0.12f), 40.0f);
  Part(scene, village, "Icon", std::move(camp));
  Mesh hall = Cottage(OnTop(0.0f, 0.0f), glm::vec3(0.36f, 0.22f, 0.26f), c::kPlaster, c::kRoof);
  Merge(hall, Box(OnTop(0.0f, 0.136f, 0.08f), glm::vec3(0.08f, 0.16f, 0.01f), c::kWood));
  Merge(hall, Box(OnTop(-0.11f, -0.05f, 0.36f), glm::vec3(0.05f, 0.12f, 0.05f), c::kDarkRock));
  Part(scene, village, "House", std::move(hall));
}

void BuildCity(Scene& scene, Object& mesh) {
  Object& city = Part(scene, mesh, "City", Ground(c::kStone));
  // A keep with a slate spire in the middle, town houses around it, round towers at the corners.
  Mesh buildings = Box(OnTop(0.0f, -0.04f, 0.26f), glm::vec3(0.26f, 0.52f, 0.26f), c::kStone);
  Merge(buildings, Cone(glm::vec3(0.0f), 0.22f, 0.3f, 4, c::kSlate), OnTop(0.0f, -0.04f, 0.52f),
        45.0f);
  Merge(buildings, Cylinder(OnTop(0.0f, -0.04f, 0.82f), 0.006f, 0.12f, 4, c::kWood));
  Merge(buildings, Box(OnTop(0.035f, -0.04f, 0.91f), glm::vec3(0.07f, 0.04f, 0.005f), c::kRoof));
  Merge(buildings,
        Cottage(OnTop(0.32f, 0.12f), glm::vec3(0.2f, 0.16f, 0.14f), c::kPlaster, c::kRoof));
  Merge(buildings,
        Cottage(OnTop(-0.3f, 0.14f), glm::vec3(0.18f, 0.18f, 0.14f), c::kPlaster, c::kRoof));
  Merge(buildings,
        Cottage(OnTop(-0.26f, -0.26f), glm::vec3(0.2f, 0.15f, 0.13f), c::kPlaster, c::kRoof));
  Merge(buildings,
        Cottage(OnTop(0.27f, -0.26f), glm::vec3(0.16f, 0.17f, 0.13f), c::kPlaster, c::kRoof));
  for (int corner = 0; corner < 6; ++corner) {
    Merge(buildings, Cylinder(RimCorner(60.0f * corner), 0.085f, 0.34f, 6, c::kStone));
    Merge(buildings, Cone(RimCorner(60.0f * corner) + glm::vec3(0.0f, 0.34f, 0.0f), 0.11f, 0.16f, 6,
                          c::kSlate));
  }
  Object& town = Part(scene, city, "Town", std::move(buildings));
  // Two gulls gliding in slow circles over the city.
  Mesh gulls;
  for (const glm::vec3& at : {glm::vec3(0.45f, 0.0f, 0.0f), glm::vec3(-0.32f, 0.08f, 0.14f)})
    for (float side : {-1.0f, 1.0f})
      Merge(gulls, shapes::Transformed(
                       Box(glm::vec3(0.0f), glm::vec3(0.11f, 0.01f, 0.04f), c::kFoam),
                       glm::rotate(glm::translate(glm::mat4(1.0f),
                                                  at + glm::vec3(side * 0.052f, 0.0f, 0.0f)),
                                   glm::radians(side * 18.0f), glm::vec3(0.0f, 0.0f, 1.0f))));
  Object& flock = Part(scene, city, "Gulls", std::move(gulls));
  flock.localPosition = OnTop(0.0f, 0.0f, 0.95f);
  auto& circling = flock.Add<Spinner>();
  circling.axis = glm::vec3(0.0f, 1.0f, 0.0f);
  circling.degreesPerSecond = 24.0f;

  // Wall pieces must meet at the corner towers, so they keep their size.
  const float wallZ = kRim * 0.866f;
  Object& segment = SidePiece(scene, RingHolder(scene, town, "Walls"), "WallSegment", Mesh{});
  // A closed wall with battlements, or a gatehouse: two squat towers over an open road.
  Mesh wall = Box(OnTop(0.0f, wallZ, 0.1f), glm::vec3(0.74f, 0.2f, 0.07f), c::kStone);
  for (float x : {-0.18f, 0.0f, 0.18f})
    Merge(wall, Box(OnTop(x, wallZ, 0.225f), glm::vec3(0.07f, 0.05f, 0.07f), c::kStone));
  Part(scene, segment, "Wall", std::move(wall));
  Mesh gate;
  for (float x : {-0.2f, 0.2f}) {
    Merge(gate, Box(OnTop(x, wallZ, 0.13f), glm::vec3(0.12f, 0.26f, 0.12f), c::kStone));
    Merge(gate, Cone(glm::vec3(0.0f), 0.1f, 0.12f, 4, c::kSlate), OnTop(x, wallZ, 0.26f), 45.0f);
  }
  Merge(gate, Box(OnTop(0.0f, wallZ, 0.2f), glm::vec3(0.3f, 0.06f, 0.09f), c::kStone));
  Merge(gate, Box(OnTop(0.0f, wallZ, 0.005f), glm::vec3(0.26f, 0.01f, 0.2f), c::kDirt));
  Part(scene, segment, "Gate", std::move(gate));
}

void BuildFisher(Scene& scene, Object& mesh) {
  Object& fisher = Part(scene, mesh, "Fisher", Ground(c::kSand));
  // Each side's piece is a little harbour on the island's own shore: a basin with a jetty, where
  // the boat rides while the fishing lodge works. Keeping it on the island keeps it clear of the
  // neighbours that a working lodge always has.
  const glm::vec3 basin = OnTop(0.1f, 0.56f);
  Mesh harbour = Pool(basin, 0.2f);
  Merge(harbour, Box(OnTop(-0.08f, 0.56f, 0.02f), glm::vec3(0.08f, 0.02f, 0.34f), c::kWood));
  for (float z : {0.44f, 0.68f})
    Merge(harbour, Cylinder(OnTop(-0.12f, z), 0.012f, 0.06f, 4, c::kTrunk));
  Object& jetty =
      SidePiece(scene, RingHolder(scene, fisher, "Props"), "Jetty", std::move(harbour), 0.9f, 1.1f);
  Object& moored = Holder(scene, jetty, "Object");
  moored.localPosition = basin + glm::vec3(0.02f, 0.0f, 0.0f) - kPieceFoot;
  // The hull tapers to the keel; a mast carries a small white sail.
  Mesh boat = shapes::Transformed(
      Frustum(glm::vec3(0.0f), 0.045f, 0.07f, 0.045f, 4, c::kRoof),
      glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
                 glm::vec3(1.0f, 1.0f, 2.2f)));
  Merge(boat, Box(glm::vec3(0.0f, 0.045f, 0.0f), glm::vec3(0.07f, 0.01f, 0.17f), c::kWood));
  Merge(boat, Cylinder(glm::vec3(0.0f, 0.045f, 0.01f), 0.007f, 0.2f, 4, c::kWood));
  Merge(boat, Box(glm::vec3(0.0f, 0.16f, -0.035f), glm::vec3(0.006f, 0.12f, 0.08f), c::kSail));
  Object& hull = Part(scene, moored, "Boat", std::move(boat));
  hull.Add<Bobbing>();
  Mesh hut = Cottage(OnTop(-0.04f, -0.06f), glm::vec3(0.3f, 0.16f, 0.22f), c::kWood, c::kSlate);
  Merge(hut, Box(OnTop(-0.04f, 0.056f, 0.06f), glm::vec3(0.07f, 0.12f, 0.01f), c::kTrunk));
  // A rack of drying nets beside the hut.
  for (float x : {0.2f, 0.36f}) Merge(hut, Cylinder(OnTop(x, -0.3f), 0.01f, 0.14f, 4, c::kTrunk));
  Merge(hut, Box(OnTop(0.28f, -0.3f, 0.1f), glm::vec3(0.16f, 0.07f, 0.006f), c::kFoam));
  Part(scene, fisher, "Hut", std::move(hut));
}

void BuildMine(Scene& scene, Object& mesh) {
  Object& mine = Part(scene, mesh, "Mine", Ground(c::kRock));
  Mesh heap = Cone(OnTop(0.0f, 0.56f), 0.16f, 0.16f, 5, c::kOre);
  Merge(heap, Box(OnTop(0.05f, 0.6f, 0.08f), glm::vec3(0.05f), c::kGold));
  Merge(heap, Box(OnTop(-0.18f, 0.52f, 0.035f), glm::vec3(0.07f, 0.05f, 0.11f), c::kWood));
  SidePiece(scene, RingHolder(scene, mine, "Props"), "OreHeap", std::move(heap), 0.8f, 1.2f);
  Mesh shaft = House(OnTop(0.0f, 0.0f), glm::vec3(0.3f, 0.2f, 0.26f), c::kWood, c::kDarkRock);
  Merge(shaft, Box(OnTop(0.0f, 0.131f, 0.07f), glm::vec3(0.12f, 0.14f, 0.01f), c::kOre));
  // The pit head: two posts and a brace under the winding wheel, beside the shaft house.
  for (float x : {-0.4f, -0.26f})
    Merge(shaft, Box(OnTop(x, 0.16f, 0.21f), glm::vec3(0.025f, 0.42f, 0.025f), c::kWood));
  Merge(shaft, Box(OnTop(-0.33f, 0.16f, 0.41f), glm::vec3(0.17f, 0.025f, 0.03f), c::kWood));
  Merge(shaft,
        shapes::Transformed(Box(glm::vec3(0.0f), glm::vec3(0.02f, 0.4f, 0.02f), c::kTrunk),
                            glm::rotate(glm::translate(glm::mat4(1.0f), OnTop(-0.33f, 0.07f, 0.2f)),
                                        glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f))));
  Merge(shaft, shapes::Transformed(
                   Cylinder(glm::vec3(0.0f, -0.012f, 0.0f), 0.075f, 0.024f, 8, c::kDarkRock),
                   glm::rotate(glm::translate(glm::mat4(1.0f), OnTop(-0.33f, 0.185f, 0.44f)),
                               glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f))));
  Part(scene, mine, "Shaft", std::move(shaft));
  Mesh stack = Frustum(OnTop(0.24f, -0.24f), 0.07f, 0.05f, 0.5f, 6, c::kDarkRock);
  Merge(stack, Cylinder(OnTop(0.24f, -0.24f, 0.46f), 0.062f, 0.05f, 6, c::kRoof));
  Object& chimney = Part(scene, mine, "Chimney", std::move(stack));
  AddSmoke(scene, chimney, OnTop(0.24f, -0.24f, 0.55f));
}

void BuildRocks(Scene& scene, Object& mesh) {
  Object& rocks = Part(scene, mesh, "Rocks", Ground(c::kCliff));
  Object& pieces = Holder(scene, rocks, "Props");
  const std::array<glm::vec3, 5> spots{OnTop(0.0f, 0.0f), OnTop(0.42f, 0.24f), OnTop(-0.4f, 0.2f),
                                       OnTop(0.1f, -0.46f), OnTop(-0.32f, -0.34f)};
  for (size_t i = 0; i < spots.size(); ++i) {
    Mesh boulder = Boulder(glm::vec3(0.0f), 0.19f, c::kRock);
    Merge(boulder, Frustum(glm::vec3(0.15f, 0.0f, 0.08f), 0.08f, 0.0f, 0.1f, 4, c::kDarkRock));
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
  Mesh cabin = Cottage(OnTop(0.0f, 0.0f), glm::vec3(0.32f, 0.18f, 0.24f), c::kWood, c::kTrunk);
  Merge(cabin, Box(OnTop(0.0f, 0.126f, 0.065f), glm::vec3(0.07f, 0.13f, 0.01f), c::kTrunk));
  // A stump with its axe, and a pine behind the cabin.
  Merge(cabin, Cylinder(OnTop(0.3f, 0.1f), 0.05f, 0.06f, 6, c::kWood));
  Merge(cabin, Box(OnTop(0.3f, 0.1f, 0.09f), glm::vec3(0.012f, 0.07f, 0.012f), c::kTrunk));
  Merge(cabin, Conifer(OnTop(-0.3f, -0.3f), 0.5f));
  Part(scene, lodge, "Cabin", std::move(cabin));
  Object& chimney =
      Part(scene, lodge, "Chimney",
           Box(OnTop(0.1f, -0.05f, 0.3f), glm::vec3(0.06f, 0.2f, 0.06f), c::kDarkRock));
  AddSmoke(scene, chimney, OnTop(0.1f, -0.05f, 0.42f));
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

// The load a cart of `type`'s workshop carries; empty for a type without cargo.
Mesh CargoLook(rules::IslandType type) {
  switch (type) {
    case rules::IslandType::Lodge: {
      Mesh lumber;
      for (float x : {-0.04f, 0.0f, 0.04f})
        Merge(lumber, Box(glm::vec3(x, 0.13f, 0.0f), glm::vec3(0.035f, 0.035f, 0.22f), c::kTrunk));
      return lumber;
    }
    case rules::IslandType::Crops:
      return Box(glm::vec3(0.0f, 0.14f, 0.0f), glm::vec3(0.14f, 0.07f, 0.2f), c::kWheat);
    case rules::IslandType::Fisher: {
      Mesh fish = Box(glm::vec3(0.0f, 0.13f, 0.0f), glm::vec3(0.13f, 0.04f, 0.18f), c::kWater);
      Merge(fish, Box(glm::vec3(0.0f, 0.155f, 0.03f), glm::vec3(0.04f, 0.02f, 0.08f), c::kRock));
      return fish;
    }
    case rules::IslandType::Mine:
      return shapes::Cone(glm::vec3(0.0f, 0.11f, 0.0f), 0.08f, 0.08f, 5, c::kOre);
    default:
      return {};
  }
}

}  // namespace

void BuildCargoLooks(Scene& scene, Object& holder) {
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    if (!info.cargo.empty())
      Part(scene, holder, std::string(info.cargo), CargoLook(info.type)).Hide();
}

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
