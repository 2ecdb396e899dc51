#include "content/background_content.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/grid_generator.h"

namespace tl {

Object& BuildBackgroundGrid(Scene& scene) {
  Object& library = scene.Create("Background Library");
  library.Hide();
  Object& cell = scene.Create("Grid Cell", &library);
  // The cells carry no look: the grid stands upright through the board, and a regular lattice
  // of marks over the open sea reads as a drawing fault rather than as part of the scene.
  cell.Add<GridCell>();

  Object& grid = scene.Create("Background Grid");
  grid.Add<GridGenerator>().gridCellObject = Ref<Object>(&cell);
  return grid;
}

}  // namespace tl
