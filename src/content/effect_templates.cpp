#include "content/effect_templates.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/island_looks.h"
#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "presentation/decoration.h"
#include "presentation/motion.h"
#include "rules/island_types.h"
#include "transport/cart.h"

namespace tl {

namespace {

using namespace looks;
namespace c = looks::colours;
using shapes::Box;
using shapes::Merge;

// How fast popups float up while they live, in units per second.
constexpr glm::vec3 kPopupRise{0.0f, 0.8f, 0.0f};

// Creates a child of `library` carrying one `ParticleEffect`; `name` names the object, `kind`
// picks the particles. Fields not set here keep the component's defaults.
Object& Effect(Scene& scene, Object& library, const std::string& name, const std::string& kind,
               const glm::vec4& colour, int count, float lifetime) {
  Object& effect = scene.Create(name, &library);
  auto& particles = effect.Add<ParticleEffect>();
  particles.kind = kind;
  particles.colour = colour;
  particles.count = count;
  particles.lifetime = lifetime;
  return effect;
}

// Creates a half-unit sprite as a child of `parent` and returns it shown; a caller that wants it
// hidden does so itself.
Object& Icon(Scene& scene, Object& parent, const std::string& name, const std::string& sprite) {
  Object& icon = scene.Create(name, &parent);
  auto& display = icon.Add<SpriteDisplay>();
  display.sprite = Sprite{sprite};
  display.size = glm::vec2(0.5f);
  display.order = 3;
  return icon;
}

// The rising part of a popup, `height` above where the popup is placed.
Object& Riser(Scene& scene, Object& popup, float height) {
  Object& riser = scene.Create("Popup", &popup);
  riser.localPosition = glm::vec3(0.0f, height, 0.0f);
  // The movement sits on this child and not on the popup's root, so the root stays where it was
  // placed while everything under the riser floats up.
  riser.Add<Movement>().movementVector = kPopupRise;
  return riser;
}

Object& ProductionPopup(Scene& scene, Object& library) {
  Object& popup = scene.Create("ProductionPopup", &library);
  Object& riser = Riser(scene, popup, 0.9f);
  Object& icons = scene.Create("Sprite", &riser);
  // One icon per island type, in the type table's order, each named after its type.
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    Icon(scene, icons, std::string(info.name), std::string(info.icon)).Hide();
  Object& label = scene.Create("Text", &riser);
  label.localPosition = glm::vec3(0.45f, 0.0f, 0.0f);
  auto& text = label.Add<Text3D>();
  text.size = 0.4f;
  text.alignment = TextAlign::Left;
  return popup;
}

// Needs no holder for its icon: there is only one, shown from the start and itself named "Sprite".
Object& LockedPopup(Scene& scene, Object& library) {
  Object& popup = scene.Create("LockedPopup", &library);
  Icon(scene, Riser(scene, popup, 0.7f), "Sprite", "icon_locked");
  return popup;
}

// Makes `part` a moving cart part: its steering and a trigger box around it, so it touches the
// islands' "Center" triggers.
void MakeMover(Object& part, const glm::vec3& size) {
  part.Add<Cart>();
  auto& trigger = part.Add<Collider>();
  // Half the height up, the box stands on the part's origin: a size of 0.16 covers y from 0 to
  // 0.16.
  trigger.boxCenter = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
  trigger.boxSize = size;
  trigger.isTrigger = true;
}

// The wheels' radius and how high their axles ride.
constexpr float kWheelRadius = 0.045f;
// Where the horse's legs hinge, above its hooves.
constexpr float kHipHeight = 0.085f;

// A wagon bed with low side boards, standing on its (separately turning) wheels.
Mesh WagonBody(const glm::vec4& body) {
  Mesh wagon = Box(glm::vec3(0.0f, 0.075f, 0.0f), glm::vec3(0.15f, 0.03f, 0.24f), body);
  for (float x : {-0.07f, 0.07f})
    Merge(wagon, Box(glm::vec3(x, 0.105f, 0.0f), glm::vec3(0.015f, 0.04f, 0.24f), c::kTrunk));
  // Closes the rear only. Its width of 0.125 just fills the gap between the side boards, whose
  // inner faces lie at x = -0.0625 and 0.0625.
  Merge(wagon, Box(glm::vec3(0.0f, 0.105f, -0.115f), glm::vec3(0.125f, 0.04f, 0.015f), c::kTrunk));
  // The shafts reach forward to the horse.
  for (float x : {-0.045f, 0.045f})
    Merge(wagon, Box(glm::vec3(x, 0.075f, 0.16f), glm::vec3(0.012f, 0.012f, 0.1f), c::kTrunk));
  return wagon;
}

// A pair of wheels on one axle, each a faceted disc with a dark spoke, so the turn shows.
Mesh WheelPair() {
  Mesh pair;
  // Tips the cylinder's y axis over onto x, so the disc stands up and its axle runs across the
  // wagon.
  const glm::mat4 upright =
      glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  for (float x : {-0.085f, 0.085f}) {
    Mesh wheel =
        shapes::Cylinder(glm::vec3(0.0f, -0.011f, 0.0f), kWheelRadius, 0.022f, 6, c::kWood);
    // At 0.024 the spoke is thicker than the 0.022 disc, so it shows by 0.001 on both faces
    // instead of being buried in the wood.
    Merge(wheel, Box(glm::vec3(0.0f), glm::vec3(0.024f, 0.012f, kWheelRadius * 1.9f), c::kBorder));
    // The rotation applies first, then the shift along x. Both wheels stay centred on the x axis,
    // so turning the pair about its origin spins them in place.
    Merge(pair, shapes::Transformed(wheel,
                                    glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0)) * upright));
  }
  return pair;
}

// Adds the two turning axles under a wagon whose bed is `length` long.
void AddWheels(Scene& scene, Object& wagon, float length) {
  for (float z : {-length * 0.3f, length * 0.3f}) {
    Object& axle = Part(scene, wagon, z < 0.0f ? "RearWheels" : "FrontWheels", WheelPair());
    // Raised by one radius, the wheels touch y = 0. A length of 0.24 puts the axles at z = -0.072
    // and 0.072.
    axle.localPosition = glm::vec3(0.0f, kWheelRadius, z);
    axle.Add<Roller>().radius = kWheelRadius;
  }
}

// The horse without its legs: barrel, arched neck, head with ears and muzzle, dark mane and tail.
Mesh HorseBody() {
  const glm::vec4 coat{0.55f, 0.36f, 0.22f, 1.0f};
  const glm::vec4 mane{0.22f, 0.15f, 0.10f, 1.0f};
  Mesh horse = Box(glm::vec3(0.0f, 0.115f, 0.0f), glm::vec3(0.075f, 0.065f, 0.17f), coat);
  // A positive turn about x leans the top of the neck toward +z, the way the horse faces. The mane
  // strip below shares this matrix and so stays on the neck's back.
  const glm::mat4 neckTilt =
      glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.165f, 0.085f)),
                  glm::radians(35.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  Merge(horse,
        shapes::Transformed(Box(glm::vec3(0.0f), glm::vec3(0.045f, 0.11f, 0.05f), coat), neckTilt));
  Merge(horse, shapes::Transformed(
                   Box(glm::vec3(0.0f, 0.01f, -0.027f), glm::vec3(0.016f, 0.11f, 0.014f), mane),
                   neckTilt));
  Merge(horse, Box(glm::vec3(0.0f, 0.215f, 0.13f), glm::vec3(0.045f, 0.045f, 0.09f), coat));
  Merge(horse, Box(glm::vec3(0.0f, 0.205f, 0.18f), glm::vec3(0.038f, 0.032f, 0.02f), mane));
  for (float x : {-0.014f, 0.014f})
    Merge(horse, Box(glm::vec3(x, 0.25f, 0.105f), glm::vec3(0.01f, 0.03f, 0.012f), coat));
  // The box hangs from its origin, so the tilt pivots at the tail's root and swings the tip
  // backward, away from the hind legs.
  Merge(horse, shapes::Transformed(
                   Box(glm::vec3(0.0f, -0.04f, 0.0f), glm::vec3(0.02f, 0.08f, 0.02f), mane),
                   glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.14f, -0.085f)),
                               glm::radians(25.0f), glm::vec3(1.0f, 0.0f, 0.0f))));
  return horse;
}

// Adds the horse's fore and hind legs, each pair hinged at the hips and walking in turn.
void AddLegs(Scene& scene, Object& horse) {
  const glm::vec4 legs{0.30f, 0.20f, 0.13f, 1.0f};
  for (float z : {0.065f, -0.065f}) {
    Mesh pair;
    // The legs hang down from the mesh's origin; with the hinge at `kHipHeight` the hooves reach y
    // = 0 and the swing pivots at the hip. The barrel's underside at 0.0825 hides the tops at
    // 0.085.
    for (float x : {-0.024f, 0.024f})
      Merge(pair, Box(glm::vec3(x, -kHipHeight * 0.5f, 0.0f), glm::vec3(0.018f, kHipHeight, 0.02f),
                      legs));
    Object& hinge = Part(scene, horse, z > 0.0f ? "FrontLegs" : "HindLegs", std::move(pair));
    hinge.localPosition = glm::vec3(0.0f, kHipHeight, z);
    // Pi sets the hind pair half a cycle apart from the fore pair.
    hinge.Add<Stride>().phase = z > 0.0f ? 0.0f : 3.14159265f;
  }
}

Object& CartTemplate(Scene& scene, Object& library) {
  Object& cart = scene.Create("Cart", &library);
  Object& wagon = Part(scene, cart, "Wagon", WagonBody(c::kWood));
  wagon.localPosition = glm::vec3(0.0f, 0.0f, -0.12f);
  MakeMover(wagon, glm::vec3(0.18f, 0.16f, 0.26f));
  AddWheels(scene, wagon, 0.24f);
  BuildCargoLooks(scene, Holder(scene, wagon, "Props"));

  Object& horse = Part(scene, cart, "Horse", HorseBody());
  horse.localPosition = glm::vec3(0.0f, 0.0f, 0.14f);
  MakeMover(horse, glm::vec3(0.1f, 0.24f, 0.2f));
  AddLegs(scene, horse);
  return cart;
}

// Here the horse is a child of the wagon, not a sibling, so the whole cart moves as one body with
// one `Cart`.
Object& WinCart(Scene& scene, Object& library) {
  Object& cart = scene.Create("WinCart", &library);
  Object& wagon = Part(scene, cart, "Wagon", WagonBody(c::kRoof));
  // The only trigger of this cart, twice as long as the plain wagon's: it reaches z = 0.26, the
  // middle of the horse.
  MakeMover(wagon, glm::vec3(0.18f, 0.16f, 0.52f));
  AddWheels(scene, wagon, 0.24f);
  Object& horse = Part(scene, wagon, "Horse", HorseBody());
  // The same spacing as in the plain cart, where the parts stand at -0.12 and 0.14, so the shafts
  // meet the horse alike.
  horse.localPosition = glm::vec3(0.0f, 0.0f, 0.26f);
  AddLegs(scene, horse);
  Mesh flag = shapes::Cylinder(glm::vec3(0.0f, 0.11f, -0.08f), 0.008f, 0.3f, 4, c::kWood);
  // Centred at x = 0.05 with a width of 0.1, the cloth starts at the pole and flies to one side.
  Merge(flag, Box(glm::vec3(0.05f, 0.36f, -0.08f), glm::vec3(0.1f, 0.06f, 0.005f), c::kGold));
  Part(scene, wagon, "Flag", std::move(flag));
  return cart;
}

}  // namespace

// The returned references point at objects created under `library`, the same ones that get copied,
// so a change to a template shows in later copies.
EffectTemplates BuildEffectTemplates(Scene& scene, Object& library) {
  EffectTemplates templates;
  templates.splash = Ref<Object>(&Effect(scene, library, "Splash", "splash", c::kFoam, 24, 1.0f));
  templates.treeBurst =
      Ref<Object>(&Effect(scene, library, "TreeBurst", "leaves", c::kLeaves, 16, 1.0f));
  templates.riverRipple =
      Ref<Object>(&Effect(scene, library, "RiverRipple", "ripple", c::kWater, 12, 1.5f));
  templates.poof = Ref<Object>(&Effect(scene, library, "Poof", "smoke", c::kSnow, 20, 1.2f));
  templates.productionPopup = Ref<Object>(&ProductionPopup(scene, library));
  templates.lockedPopup = Ref<Object>(&LockedPopup(scene, library));
  templates.cart = Ref<Object>(&CartTemplate(scene, library));
  templates.winCart = Ref<Object>(&WinCart(scene, library));
  return templates;
}

}  // namespace tl
