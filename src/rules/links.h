#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"

namespace tl::rules {

// A six-slot array by side: an island or tile index, or `kEmptySlot`.
using SideSlots = std::array<int32_t, 6>;

// The value of a slot that holds nothing.
inline constexpr int32_t kEmptySlot = -1;

// Six empty slots.
inline constexpr SideSlots kEmptySides = {kEmptySlot, kEmptySlot, kEmptySlot,
                                          kEmptySlot, kEmptySlot, kEmptySlot};

// An axial coordinate step (dq, dr).
struct AxialOffset {
  int32_t dq;
  int32_t dr;
};

// Offset of the adjacent cell on side k.
inline constexpr std::array<AxialOffset, 6> kSideOffsets = {
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

// Offset of the cell two steps straight out on side k.
inline constexpr std::array<AxialOffset, 6> kStraightOffsets = {
    {{0, 2}, {2, 0}, {2, -2}, {0, -2}, {-2, 0}, {-2, 2}}};

// Offset of the second-ring cell between sides k and k + 1.
inline constexpr std::array<AxialOffset, 6> kBetweenOffsets = {
    {{1, 1}, {2, -1}, {1, -2}, {-1, -1}, {-2, 1}, {-1, 2}}};

// What one island is linked to: islands (by island index) and board tiles (by tile index).
struct IslandLinks {
  SideSlots neighbourIslands = kEmptySides;
  SideSlots neighbourIslands2 = kEmptySides;
  SideSlots neighbourIslands2_2 = kEmptySides;
  SideSlots neighbourHexes = kEmptySides;
};

// Straight-line distance between two plane positions, in single precision.
float PlaneDistance(PlanePosition a, PlanePosition b);

// Links every island of the snapshot to its neighbours, one entry per island in list order.
// Gives the same slots as testing every pair of islands and every tile in list order.
std::vector<IslandLinks> LinkNeighbours(const BoardSnapshot& board);

// Entries grouped by axial coordinates (see coordinate_buckets.h).
class CoordinateBuckets;

// `LinkNeighbours` for pass after pass on boards whose cells never move: what concerns the cells
// alone (the cells around each cell) is worked out once per set of tiles, as islands first stand
// on them, and the storage of one pass serves the next, so a pass allocates nothing once it has
// seen a board of its size.
class NeighbourLinker {
 public:
  NeighbourLinker();
  ~NeighbourLinker();
  NeighbourLinker(NeighbourLinker&&) noexcept;
  NeighbourLinker& operator=(NeighbourLinker&&) noexcept;

  // Fills `links` with exactly what `LinkNeighbours(board)` gives.
  void Link(const BoardSnapshot& board, std::vector<IslandLinks>& links);

  // True when the last `Link` made every first-ring link mutual (b beside a exactly when a is
  // beside b): every island on its own tile's centre, one island a tile, none held on a tile.
  bool FirstRingMutual() const { return mutual_; }

 private:
  // The tiles at each offset around one tile, where the distance test of that offset passes.
  struct TileRing {
    SideSlots side = kEmptySides;
    SideSlots straight = kEmptySides;
    SideSlots between = kEmptySides;
  };

  // Keeps `tiles` and groups them by coordinates; no ring is known yet.
  void LearnTiles(const std::vector<SnapshotTile>& tiles);
  // For distinct tiles: measures the tile at each kind of offset `k` from tile `t` whose ring is
  // not learnt, and fills the slots of both when the pair is within that offset's reach.
  void Measure(size_t t, size_t k);
  // The ring around kept tile `t`, for distinct tiles: learnt when an island first stands on it.
  void LearnRing(size_t t);
  // The rings of every kept tile, for distinct tiles.
  void LearnEveryRing();
  // The quick way, for boards where no two tiles share coordinates and every island with a tile
  // stands exactly on one of `tiles` or out of every link's reach (a palette's); false (with
  // `links` unspecified) for any other board.
  bool LinkOnTiles(const BoardSnapshot& board, std::vector<IslandLinks>& links);
  // The way for any board: islands looked up by coordinates, then tested by distance.
  void LinkAnywhere(const BoardSnapshot& board, std::vector<IslandLinks>& links);

  std::vector<SnapshotTile> tiles_;
  bool tilesKnown_ = false;
  bool tilesDistinct_ = false;
  bool mutual_ = false;
  std::vector<TileRing> rings_;
  // Whether each tile's ring is learnt (the slots toward a tile not yet learnt may be filled
  // from the other side already).
  std::vector<uint8_t> ringKnown_;
  // How many tiles' rings are not learnt yet.
  size_t ringsLeft_ = 0;
  // True when the pass's tiles are those of the pass before.
  bool tilesSeenBefore_ = false;
  // The squares of distance the rings are tested against: below the first reach, beyond it and
  // below the link reach.
  float firstSquare_;
  float beyondFirstSquare_;
  float linkSquare_;
  std::unique_ptr<CoordinateBuckets> tileBuckets_;
  std::unique_ptr<CoordinateBuckets> islandBuckets_;
  // The tile of each island and the last island in list order on each tile.
  std::vector<int32_t> tileOf_;
  std::vector<int32_t> islandOn_;
  // The islands with a tile that stand on none of the kept tiles.
  std::vector<size_t> strays_;
};

}  // namespace tl::rules
