#pragma once

#include <memory>

#include "engine/audio.h"

namespace tl {

class Object;
class Scene;

// Adds the island template's hidden signs: "LockedBadge", the padlock a locked island wears, and
// "NoRoad", the crossed road over a producing workshop without a road to the city.
void BuildIslandSigns(Scene& scene, Object& island);

// The "no" of a pressed locked island: two short low notes, the second lower, like "uh-uh".
std::shared_ptr<const AudioClip> MakeRefusal();

}  // namespace tl
