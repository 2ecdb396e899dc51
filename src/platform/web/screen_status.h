#pragma once

#include <glm/glm.hpp>

#include "engine/json.h"

namespace tl {

class Scene;

// Writes what the page's tests look at on the game screen as members of the open JSON object:
// the level, the saved level, whether the level is ending, the game time, the screen points of
// the palettes and the board's cells, the islands on the board, the interface rectangles on
// show, the board cursor's cell and the focused control. Points and rectangles are in CSS pixels: screen pixels over `density`.
void WriteScreenStatus(JsonWriter& json, const Scene& scene, glm::vec2 density);

}  // namespace tl
