#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace tl {

// Lays out a 10 x 10 background grid, one world unit apart in the vertical x-y plane at z = 0,
// as children of its object, once, when it starts.
class GridGenerator : public ComponentOf<GridGenerator> {
 public:
  // The cell to copy.
  Ref<Object> gridCellObject;

  // Runs `Generate` once.
  void OnStart() override;

 private:
  // Copies the cell 100 times, column i outer and row j inner, the copy of (i, j) at (i, j, 0).
  void Generate();
};

// Marks an object as a background grid cell; it has no behaviour.
class GridCell : public ComponentOf<GridCell> {};

}  // namespace tl
