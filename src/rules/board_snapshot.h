#pragma once

#include <cstdint>
#include <vector>

#include "rules/island_types.h"

namespace tl::rules {

// A world position on the board plane (y = 0), in single precision like the scene's.
struct PlanePosition {
  float x = 0.0f;
  float z = 0.0f;
};

// One island as the rules see it, copied from the scene's island record.
struct SnapshotIsland {
  IslandType type = IslandType::None;
  // False while the island is held or stands on no cell; such an island links to nothing.
  bool hasTile = false;
  // World position of the island's own tile (board cell or palette cell); read only with a tile.
  PlanePosition position;
  int32_t qC = 0;
  int32_t rC = 0;
  bool isDragging = false;
  bool isPath = false;
  bool isWorkshop = false;
  // Carries roads like `isPath`; the pass clears it before taking the snapshot.
  bool isBridge = false;
};

// One board cell, for linking the cells around each island.
struct SnapshotTile {
  PlanePosition position;
  int32_t qC = 0;
  int32_t rC = 0;
};

// The board at the start of an evaluation pass: islands in the board's list order, cells in
// the board's tile order. Result arrays refer to both by index.
struct BoardSnapshot {
  std::vector<SnapshotIsland> islands;
  std::vector<SnapshotTile> tiles;
};

// An island of `type` standing on a tile, with the road and workshop flags its type starts with.
SnapshotIsland PlacedIsland(IslandType type, PlanePosition position, int32_t qC, int32_t rC);

}  // namespace tl::rules
