#include "content/island_template.h"

#include "content/feedback_content.h"
#include "content/island_looks.h"
#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/motion.h"
#include "presentation/shake.h"

namespace tl {

namespace {

using namespace looks;
namespace c = looks::colours;

// The island's own box: narrower than the gap to the neighbouring cells' bounds (cells are 2 wide
// and √3 deep with radius 1, neighbours 1.5 and √3 away), so a centred island overlaps only its
// own cell; tall enough to reach the board plane from the held height 0.5.
constexpr glm::vec3 kBoxCentre{0.0f, -0.1f, 0.0f};
constexpr glm::vec3 kBoxSize{0.98f, 1.4f, 1.5f};
// The "Center" trigger the carts steer to, on the island's top surface.
constexpr glm::vec3 kCentreSize{0.3f};
// How far the island's foot reaches below the water line.
constexpr float kFootDepth = 0.6f;
// Foam seen over shallow water.
constexpr glm::vec4 kSurf{0.66f, 0.88f, 0.93f, 1.0f};

void BuildColumn(Scene& scene, Object& island) {
  // The wall ends just under the top surface, which the looks cover; its caps would only be
  // drawn to be hidden.
  Object& column =
      Part(scene, island, "Column",
           Moved(shapes::HexWall(kIslandRadius, kFootDepth + kIslandTop - 0.04f, c::kCliff),
                 glm::vec3(0.0f, -kFootDepth, 0.0f)));
  Part(scene, RingHolder(scene, column, "Beach"), "Shore",
       shapes::Box(glm::vec3(0.0f, 0.08f, 0.8f), glm::vec3(0.86f, 0.16f, 0.22f), c::kSand));
  // The foam rim at the water line; inside the wall it would be hidden.
  Part(scene, column, "HexMask", shapes::HexRing(kIslandRadius, 0.98f, 0.01f, c::kFoam));
  // A band of surf around the foot that swells and ebbs, so the sea seems to move. It is solid
  // (foam mixed with the sea's blue), so every island's band draws in one instanced call.
  Object& surf = Part(scene, column, "Surf", shapes::HexRing(0.96f, 1.08f, 0.012f, kSurf));
  auto& swell = surf.Add<Pulse>();
  swell.amount = 0.05f;
  swell.period = 3.6f;
}

void BuildLockedBorder(Scene& scene, Object& island) {
  Mesh frame;
  for (int side = 0; side < 6; ++side)
    shapes::Merge(frame,
                  shapes::Box(glm::vec3(0.0f, kIslandTop + 0.02f, 0.77f),
                              glm::vec3(0.86f, 0.04f, 0.06f), c::kBorder),
                  glm::vec3(0.0f), 60.0f * side);
  Part(scene, island, "LockedBorder", std::move(frame)).Hide();
}

void BuildCentre(Scene& scene, Object& island) {
  Object& centre = scene.Create("Center", &island);
  centre.localPosition = glm::vec3(0.0f, kIslandTop, 0.0f);
  auto& trigger = centre.Add<Collider>();
  trigger.boxSize = kCentreSize;
  trigger.isTrigger = true;
}

}  // namespace

IslandTemplates BuildIslandTemplates(Scene& scene, Object& library) {
  IslandTemplates templates;
  static_cast<EffectTemplates&>(templates) = BuildEffectTemplates(scene, library);

  Object& object = scene.Create("Island");
  BuildColumn(scene, object);
  BuildLockedBorder(scene, object);
  BuildIslandSigns(scene, object);
  Object& mesh = scene.Create("Mesh", &object);
  BuildIslandLooks(scene, mesh);
  BuildCentre(scene, object);
  auto& box = object.Add<Collider>();
  box.boxCenter = kBoxCentre;
  box.boxSize = kBoxSize;

  object.Add<Shake>();
  auto& island = object.Add<Island>();
  island.splashObject = templates.splash;
  island.pathObject = Ref<Object>(mesh.Child("Path"));
  island.wallsObject = Ref<Object>(mesh.Find("City/Town/Walls"));
  island.treeParticle = templates.treeBurst;
  island.riverParticle = templates.riverRipple;
  island.poofParticle = templates.poof;
  island.hexMask = Ref<Object>(object.Find("Column/HexMask"));
  island.lockedObject = Ref<Object>(object.Child("LockedBorder"));
  island.cartObject = templates.cart;
  island.winCartObject = templates.winCart;
  island.populObject = templates.productionPopup;
  island.lockedPopupObject = templates.lockedPopup;
  templates.island = Ref<Object>(&object);
  return templates;
}

}  // namespace tl
