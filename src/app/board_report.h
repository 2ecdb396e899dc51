#pragma once

#include "engine/json.h"

namespace tl {

class Scene;

// Writes the members `totals`, `won` and `islands` of the evaluation report into the open JSON
// object: the game screen's own totals, whether the level end has begun, and every island that
// stands on a board cell, in board order, with its rule state and its route as board positions.
void WriteBoardState(const Scene& scene, JsonWriter& json);

}  // namespace tl
