#include "content/effect_templates.h"

#include <string>

#include "content/look_parts.h"
#include "content/shapes.h"
#include "engine/collider.h"
#include "engine/display.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "presentation/decoration.h"
#include "transport/cart.h"

namespace tl {

namespace {

using namespace looks;
namespace c = looks::colours;
using shapes::Box;
using shapes::Merge;

// How fast popups float up while they live, in units per second.
constexpr glm::vec3 kPopupRise{0.0f, 0.8f, 0.0f};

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
  riser.Add<Movement>().movementVector = kPopupRise;
  return riser;
}

Object& ProductionPopup(Scene& scene, Object& library) {
  Object& popup = scene.Create("ProductionPopup", &library);
  Object& riser = Riser(scene, popup, 0.9f);
  Object& icons = scene.Create("Sprite", &riser);
  for (const char* type : kIslandTypes)
    Icon(scene, icons, type, std::string("icon_") + type).Hide();
  Object& label = scene.Create("Text", &riser);
  label.localPosition = glm::vec3(0.45f, 0.0f, 0.0f);
  auto& text = label.Add<Text3D>();
  text.size = 0.4f;
  text.alignment = TextAlign::Left;
  return popup;
}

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
  trigger.boxCenter = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
  trigger.boxSize = size;
  trigger.isTrigger = true;
}

Mesh WagonBody(const glm::vec4& body) {
  Mesh wagon = Box(glm::vec3(0.0f, 0.08f, 0.0f), glm::vec3(0.16f, 0.06f, 0.24f), body);
  for (float x : {-0.09f, 0.09f})
    for (float z : {-0.08f, 0.08f})
      Merge(wagon, Box(glm::vec3(x, 0.04f, z), glm::vec3(0.02f, 0.08f, 0.08f), c::kTrunk));
  return wagon;
}

Mesh HorseBody() {
  const glm::vec4 coat{0.55f, 0.38f, 0.24f, 1.0f};
  Mesh horse = Box(glm::vec3(0.0f, 0.11f, 0.0f), glm::vec3(0.07f, 0.07f, 0.18f), coat);
  Merge(horse, Box(glm::vec3(0.0f, 0.17f, 0.09f), glm::vec3(0.05f, 0.1f, 0.05f), coat));
  Merge(horse, Box(glm::vec3(0.0f, 0.21f, 0.12f), glm::vec3(0.05f, 0.05f, 0.08f), coat));
  for (float x : {-0.025f, 0.025f})
    for (float z : {-0.07f, 0.07f})
      Merge(horse, Box(glm::vec3(x, 0.04f, z), glm::vec3(0.02f, 0.08f, 0.02f), c::kBorder));
  return horse;
}

Object& CartTemplate(Scene& scene, Object& library) {
  Object& cart = scene.Create("Cart", &library);
  Object& wagon = Part(scene, cart, "Wagon", WagonBody(c::kWood));
  wagon.localPosition = glm::vec3(0.0f, 0.0f, -0.12f);
  MakeMover(wagon, glm::vec3(0.18f, 0.16f, 0.26f));
  Object& cargo = Holder(scene, wagon, "Props");
  Mesh lumber;
  for (float x : {-0.04f, 0.0f, 0.04f})
    Merge(lumber, Box(glm::vec3(x, 0.13f, 0.0f), glm::vec3(0.035f, 0.035f, 0.22f), c::kTrunk));
  Part(scene, cargo, "Lumber", std::move(lumber)).Hide();
  Part(scene, cargo, "Hay",
       Box(glm::vec3(0.0f, 0.14f, 0.0f), glm::vec3(0.14f, 0.07f, 0.2f), c::kWheat))
      .Hide();
  Mesh fish = Box(glm::vec3(0.0f, 0.13f, 0.0f), glm::vec3(0.13f, 0.04f, 0.18f), c::kWater);
  Merge(fish, Box(glm::vec3(0.0f, 0.155f, 0.03f), glm::vec3(0.04f, 0.02f, 0.08f), c::kRock));
  Part(scene, cargo, "Fish", std::move(fish)).Hide();
  Part(scene, cargo, "Rocks", shapes::Cone(glm::vec3(0.0f, 0.11f, 0.0f), 0.08f, 0.08f, 5, c::kOre))
      .Hide();

  Object& horse = Part(scene, cart, "Horse", HorseBody());
  horse.localPosition = glm::vec3(0.0f, 0.0f, 0.14f);
  MakeMover(horse, glm::vec3(0.1f, 0.24f, 0.2f));
  return cart;
}

Object& WinCart(Scene& scene, Object& library) {
  Object& cart = scene.Create("WinCart", &library);
  Object& wagon = Part(scene, cart, "Wagon", WagonBody(c::kRoof));
  MakeMover(wagon, glm::vec3(0.18f, 0.16f, 0.52f));
  Object& horse = Part(scene, wagon, "Horse", HorseBody());
  horse.localPosition = glm::vec3(0.0f, 0.0f, 0.26f);
  Mesh flag = shapes::Cylinder(glm::vec3(0.0f, 0.11f, -0.08f), 0.008f, 0.3f, 4, c::kWood);
  Merge(flag, Box(glm::vec3(0.05f, 0.36f, -0.08f), glm::vec3(0.1f, 0.06f, 0.005f), c::kGold));
  Part(scene, wagon, "Flag", std::move(flag));
  return cart;
}

}  // namespace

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
