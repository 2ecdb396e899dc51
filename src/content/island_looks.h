#pragma once

namespace tl {

class Object;
class Scene;

// Fills an island's "Mesh" holder with every look the island types need, in this order: "Plain",
// "River" ("Base", "Covers"), "Path" ("Base"), "Forest" ("Props", "Tree", "Icon"), "Mountain"
// ("Props", "Base"), "Crops" ("Props", an animation), "Village" ("Props", "Icon", "House"),
// "City" ("Town"/"Walls"), "Fisher" ("Props" with "Object"/"Boat"), "Mine" ("Props",
// "Chimney"), "Rocks" ("Props"), "Lodge" ("Props", "Chimney"), "Junctions", "Bridges", "Deco",
// "Counter", and the overlay holders "Rivers" and "Paths". Side pieces are single pieces facing
// side 0 under a ring generator; the island's look set-up turns each into six. The working looks
// move: the mill's sails turn with the crops animation, each "Chimney" carries its "Smoke", the
// fishers' boats bob, and gulls circle over the city.
void BuildIslandLooks(Scene& scene, Object& mesh);

// Fills a cart's "Props" holder with the load of every type that has a cargo, each hidden and
// named after its cargo, in the order of the type table.
void BuildCargoLooks(Scene& scene, Object& holder);

}  // namespace tl
