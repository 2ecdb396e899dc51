#include "content/overlay_library.h"

#include <array>
#include <bit>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "board/hex_layout.h"
#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

namespace {

// A set of sides of a hex: bit k stands for side k.
using SideSet = unsigned;
constexpr int kSideCount = 6;
constexpr SideSet kAllSides = (1u << kSideCount) - 1;

// One drawn shape for every set of sides up to a turn; shape i is mesh number i + 1. Each joins
// the sides listed here, and the overlays turn it by sixths of a turn onto the other sets.
constexpr std::array<SideSet, 13> kBaseShapes{
    0b000001,  // 01 spring or mouth: side 0
    0b001001,  // 02 straight: 0, 3
    0b000011,  // 03 sharp bend: 0, 1
    0b000101,  // 04 wide bend: 0, 2
    0b010101,  // 05 even three-way fork: 0, 2, 4
    0b000111,  // 06 fan: 0, 1, 2
    0b001011,  // 07 three-way: 0, 1, 3
    0b010011,  // 08 three-way: 0, 1, 4
    0b001111,  // 09 four-way: 0, 1, 2, 3
    0b010111,  // 10 four-way: 0, 1, 2, 4
    0b011011,  // 11 crossing: 0, 1, 3, 4
    0b011111,  // 12 all but side 5
    0b111111,  // 13 all six
};

// How a water course or a road is drawn: arms from the centre to the edge midpoints, joined by a
// round piece at the centre (larger where the course ends on the island).
struct CourseLook {
  const char* meshPrefix;
  // Arm width and round piece radii, as shares of the hex radius.
  float armWidth;
  float hubRadius;
  float endRadius;
  float height;
  glm::vec4 colour;
};

constexpr CourseLook kRiver{"River", 0.36f, 0.18f, 0.3f, 0.04f, {0.22f, 0.56f, 0.86f, 1.0f}};
constexpr CourseLook kRoad{"Road", 0.22f, 0.11f, 0.2f, 0.05f, {0.76f, 0.62f, 0.42f, 1.0f}};

// The meshes carry their colours, and road overlays are copies of river overlays that keep their
// material, so both libraries draw with one neutral material.
const Material kOverlayMaterial{"overlay", glm::vec4(1.0f)};

// The set turned by `steps` sixths of a turn (0 to 5): side k becomes side k + steps.
SideSet Turned(SideSet sides, int steps) {
  return ((sides << steps) | (sides >> (kSideCount - steps))) & kAllSides;
}

// The side numbers ascending, joined by "-".
std::string ConnectionCode(SideSet sides) {
  std::string code;
  for (int k = 0; k < kSideCount; ++k) {
    if (!(sides & (1u << k))) continue;
    if (!code.empty()) code += '-';
    code += static_cast<char>('0' + k);
  }
  return code;
}

std::string TwoDigits(size_t number) {
  return std::string{static_cast<char>('0' + number / 10 % 10),
                     static_cast<char>('0' + number % 10)};
}

// The course joining `sides`, for an island on a cell of `radius`; it lies on the island's top
// surface, just sunk in, since the overlay stands at the island's foot.
Mesh CourseMesh(SideSet sides, const CourseLook& look, float radius) {
  const glm::vec3 onTop(0.0f, looks::kIslandTop - look.height * 0.5f, 0.0f);
  // From the centre to the midpoint of an edge, where the neighbour's course goes on.
  const float reach = radius * kSqrt3 * 0.5f;
  const Mesh arm = shapes::Box(glm::vec3(reach * 0.5f, look.height * 0.5f, 0.0f),
                               glm::vec3(reach, look.height, look.armWidth * radius), look.colour);
  Mesh mesh;
  for (int k = 0; k < kSideCount; ++k) {
    // The arm lies along +x; side k points 90° - 60°k from +x towards +z.
    if (sides & (1u << k)) shapes::Merge(mesh, arm, onTop, 60.0f * k - 90.0f);
  }
  const float hub = std::popcount(sides) == 1 ? look.endRadius : look.hubRadius;
  shapes::Merge(mesh, shapes::Cylinder(glm::vec3(0.0f), hub * radius, look.height, 12, look.colour),
                onTop);
  return mesh;
}

// Which base shape, turned by how many sixths, an overlay shows.
struct Placement {
  size_t shape = 0;
  int steps = 0;
};

// For every set of sides, the first base shape and the smallest turn that give it.
std::array<Placement, kAllSides + 1> PlaceShapes() {
  std::array<Placement, kAllSides + 1> placements{};
  std::array<bool, kAllSides + 1> placed{};
  for (size_t shape = 0; shape < kBaseShapes.size(); ++shape) {
    for (int steps = 0; steps < kSideCount; ++steps) {
      const SideSet sides = Turned(kBaseShapes[shape], steps);
      if (placed[sides]) continue;
      placed[sides] = true;
      placements[sides] = {shape, steps};
    }
  }
  return placements;
}

}  // namespace

void BuildRiverLibrary(Scene& scene, HexGrid& grid) {
  grid.riverMeshes = {};
  grid.pathMeshes = {};
  for (size_t shape = 0; shape < kBaseShapes.size(); ++shape) {
    const std::string number = TwoDigits(shape + 1);
    grid.riverMeshes.push_back(shapes::Share(CourseMesh(kBaseShapes[shape], kRiver, grid.hexRadius),
                                             kRiver.meshPrefix + number));
    grid.pathMeshes.push_back(shapes::Share(CourseMesh(kBaseShapes[shape], kRoad, grid.hexRadius),
                                            kRoad.meshPrefix + number));
  }

  const auto placements = PlaceShapes();
  for (SideSet sides = 1; sides <= kAllSides; ++sides) {
    const Placement& placement = placements[sides];
    Object& overlay = scene.Create(ConnectionCode(sides), grid.riverObjects.get());
    overlay.localRotation = glm::angleAxis(
        glm::radians(60.0f * static_cast<float>(placement.steps)), glm::vec3(0.0f, 1.0f, 0.0f));
    auto& display = overlay.Add<MeshDisplay>();
    display.mesh = grid.riverMeshes[placement.shape];
    display.material = kOverlayMaterial;
  }
}

void BuildOverlayLibraries(Scene& scene, HexGrid& grid) {
  BuildRiverLibrary(scene, grid);
  grid.GeneratePathObjects();
}

}  // namespace tl
