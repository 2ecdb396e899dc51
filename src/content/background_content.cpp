#include "content/background_content.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/grid_generator.h"

namespace tl {

Object& BuildBackgroundGrid(Scene& scene) {
  Object& library = scene.Create("Background Library");
  library.Hide();
  Object& cell = scene.Create("Grid Cell", &library);
  cell.Add<GridCell>();
  // The grid stands upright through the board, so each cell is only a faint dot facing the
  // camera side (+z) that never hides an island.
  Object& dot = scene.Create("Dot", &cell);
  dot.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  auto& display = dot.Add<SpriteDisplay>();
  display.sprite = Sprite{"grid_dot"};
  display.size = glm::vec2(0.08f);
  display.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.2f);
  display.order = -1;

  Object& grid = scene.Create("Background Grid");
  grid.Add<GridGenerator>().gridCellObject = Ref<Object>(&cell);
  return grid;
}

}  // namespace tl
