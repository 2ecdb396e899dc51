/*
 * Fills a background grid at start by copying one cell object under its own object, and builds
 * nothing when no cell is set.
 */
#include "presentation/grid_generator.h"

#include "engine/scene.h"

namespace tl {
namespace {

constexpr int kGridCells = 10;

}  // namespace

void GridGenerator::OnStart() {
  Generate();
}

void GridGenerator::Generate() {
  if (!gridCellObject) return;
  for (int i = 0; i < kGridCells; ++i) {
    for (int j = 0; j < kGridCells; ++j) {
      Object& cell = scene().Copy(*gridCellObject, &object());
      cell.SetWorldPosition(glm::vec3(static_cast<float>(i), static_cast<float>(j), 0.0f));
    }
  }
}

}  // namespace tl
