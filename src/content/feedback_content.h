#pragma once

#include <memory>

#include "engine/audio.h"

namespace tl {

class HexGrid;
class MainActivity;
class Object;
class Scene;

// Adds the island template's hidden signs: "LockedBadge", the padlock a locked island wears, and
// "NoRoad", the crossed road over a producing workshop without a road to the city.
void BuildIslandSigns(Scene& scene, Object& island);

// Makes the drop hint over `grid` (the gain mark and the "no" mark, "DropHint" at the root) and
// gives the goal pills of `requirementsPanel` their tick and their `GoalPills` keeper.
void BuildFeedback(Scene& scene, HexGrid& grid, MainActivity& level, Object& requirementsPanel);

// The "no" of a pressed locked island: two short low notes, the second lower, like "uh-uh".
std::shared_ptr<const AudioClip> MakeRefusal();

}  // namespace tl
