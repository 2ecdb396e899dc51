#pragma once

#include "content/effect_templates.h"
#include "engine/ref.h"

namespace tl {

class Object;
class Scene;

// The island object template and every template it refers to.
struct IslandTemplates : EffectTemplates {
  // The island object template "Island": a shown object under the scene root carrying an `Island`
  // whose template fields point at the templates here and at its own "Mesh"/"Path",
  // "Mesh"/"City"/"Town"/"Walls", "Column"/"HexMask" and "LockedBorder". Its `hexGrid` and
  // `mainActivity` are left for the game screen to set.
  Ref<Object> island;
};

// Builds the effect, popup and cart templates under `library` (a hidden holder) and the island
// object template under the scene root. The island tree: "Column" (foot, with "Beach" holding the
// beach piece of side 0 under a ring generator, "HexMask" and the swelling "Surf"), "LockedBorder"
// (hidden), "Mesh" (every look, see `BuildIslandLooks`) and "Center" (a trigger that carts steer
// to); the island object's own collider is a box that covers the middle of one cell and none of its
// neighbours.
IslandTemplates BuildIslandTemplates(Scene& scene, Object& library);

}  // namespace tl
