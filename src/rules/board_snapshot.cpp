/*
 * Builds a snapshot island that stands on a tile, deriving its road and workshop flags from its
 * type.
 */
#include "rules/board_snapshot.h"

namespace tl::rules {

SnapshotIsland PlacedIsland(IslandType type, PlanePosition position, int32_t qC, int32_t rC) {
  SnapshotIsland island;
  island.type = type;
  island.hasTile = true;
  island.position = position;
  island.qC = qC;
  island.rC = rC;
  island.isPath = TypeCarriesRoads(type);
  island.isWorkshop = TypeIsWorkshop(type);
  return island;
}

}  // namespace tl::rules
