#include "rules/links.h"

#include "rules/coordinate_buckets.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tl::rules {
namespace {

// Distances below which an island or tile is in the first ring, and below which (beyond the first)
// in the second.
constexpr float kFirstRingReach = 2.0f;
constexpr float kLinkReach = 4.0f;

// The last entry at `at` + `offset` whose position passes `accept`, or `kEmptySlot`.
template <typename Position, typename Accept>
int32_t LastQualifying(const CoordinateBuckets& buckets, BucketCell at, AxialOffset offset,
                       Position position, Accept accept) {
  for (int32_t j = buckets.Last(WrappingAdd(at.q, offset.dq), WrappingAdd(at.r, offset.dr));
       j != kEmptySlot; j = buckets.Previous(j)) {
    if (accept(position(j))) return j;
  }
  return kEmptySlot;
}

// True when `b` stands at one of the offsets the links look at from `a`, or `a` from `b`.
bool AtALinkOffset(BucketCell a, BucketCell b) {
  // Coordinates wrap as in `WrappingAdd`; no offset goes more than two cells either way.
  const auto dq = static_cast<int32_t>(static_cast<uint32_t>(b.q) - static_cast<uint32_t>(a.q));
  const auto dr = static_cast<int32_t>(static_cast<uint32_t>(b.r) - static_cast<uint32_t>(a.r));
  if (dq < -2 || dq > 2 || dr < -2 || dr > 2) return false;
  for (const auto* offsets : {&kSideOffsets, &kStraightOffsets, &kBetweenOffsets}) {
    for (const AxialOffset& o : *offsets)
      if ((o.dq == dq && o.dr == dr) || (o.dq == -dq && o.dr == -dr)) return true;
  }
  return false;
}

// The square of the plane distance between two positions, as `PlaneDistance` sums it.
float PlaneSquare(PlanePosition a, PlanePosition b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The least square whose rounded square root is at least `reach` (`above`: more than `reach`).
// The root only grows with the square, so a distance is below `reach` exactly when its square is
// below the first, and above it exactly when its square is at least the second: the rings are
// tested without taking roots, to the same bit.
float LeastSquareReaching(float reach, bool above) {
  const auto reaches = [&](float square) {
    return above ? std::sqrt(square) > reach : std::sqrt(square) >= reach;
  };
  float square = reach * reach;
  while (reaches(std::nextafter(square, 0.0f))) square = std::nextafter(square, 0.0f);
  while (!reaches(square)) square = std::nextafter(square, reach * reach * 2.0f);
  return square;
}

// The squares the rings are tested against.
struct RingSquares {
  float first = LeastSquareReaching(kFirstRingReach, false);
  float beyondFirst = LeastSquareReaching(kFirstRingReach, true);
  float link = LeastSquareReaching(kLinkReach, false);
};

const RingSquares& Squares() {
  static const RingSquares squares;
  return squares;
}

// Positions that are the same to the bit for every sum the rules make of them.
bool SamePosition(PlanePosition a, PlanePosition b) {
  return a.x == b.x && a.z == b.z;
}

}  // namespace

float PlaneDistance(PlanePosition a, PlanePosition b) {
  return std::sqrt(PlaneSquare(a, b));
}

std::vector<IslandLinks> LinkNeighbours(const BoardSnapshot& board) {
  std::vector<IslandLinks> links;
  NeighbourLinker().Link(board, links);
  return links;
}

NeighbourLinker::NeighbourLinker()
    : firstSquare_(Squares().first),
      beyondFirstSquare_(Squares().beyondFirst),
      linkSquare_(Squares().link),
      tileBuckets_(std::make_unique<CoordinateBuckets>()),
      islandBuckets_(std::make_unique<CoordinateBuckets>()) {}
NeighbourLinker::~NeighbourLinker() = default;
NeighbourLinker::NeighbourLinker(NeighbourLinker&&) noexcept = default;
NeighbourLinker& NeighbourLinker::operator=(NeighbourLinker&&) noexcept = default;

void NeighbourLinker::Link(const BoardSnapshot& board, std::vector<IslandLinks>& links) {
  const bool same =
      tilesKnown_ && std::equal(board.tiles.begin(), board.tiles.end(), tiles_.begin(),
                                tiles_.end(), [](const SnapshotTile& a, const SnapshotTile& b) {
                                  return a.qC == b.qC && a.rC == b.rC &&
                                         SamePosition(a.position, b.position);
                                });
  links.assign(board.islands.size(), IslandLinks{});
  mutual_ = false;
  tilesSeenBefore_ = same;
  if (!same) LearnTiles(board.tiles);
  if (LinkOnTiles(board, links)) return;
  links.assign(board.islands.size(), IslandLinks{});
  LinkAnywhere(board, links);
}

void NeighbourLinker::LearnTiles(const std::vector<SnapshotTile>& tiles) {
  tiles_ = tiles;
  tilesKnown_ = true;
  tileBuckets_->Build(
      tiles.size(),
      [&](size_t i) {
        return BucketCell{tiles[i].qC, tiles[i].rC};
      },
      [](size_t) { return true; });
  tilesDistinct_ = true;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tileBuckets_->Previous(static_cast<int32_t>(i)) != kEmptySlot) tilesDistinct_ = false;
  }
  rings_.assign(tiles.size(), TileRing{});
  ringKnown_.assign(tiles.size(), 0);
  ringsLeft_ = tiles.size();
}

void NeighbourLinker::Measure(size_t t, size_t k) {
  const SnapshotTile* tiles = tiles_.data();
  const uint8_t* known = ringKnown_.data();
  TileRing* rings = rings_.data();
  const CoordinateBuckets& buckets = *tileBuckets_;
  const SnapshotTile from = tiles[t];
  const size_t opposite = k < 3 ? k + 3 : k - 3;
  // With one tile a cell, the tile at an offset is the only one there, and the one at the
  // opposite offset from it is this one, at the same distance: measuring the pair fills both.
  const auto pair = [&](AxialOffset offset, SideSlots TileRing::*slots, float least, float beyond) {
    const int32_t u =
        buckets.Last(WrappingAdd(from.qC, offset.dq), WrappingAdd(from.rC, offset.dr));
    if (u == kEmptySlot || known[u]) return;
    const float square = PlaneSquare(from.position, tiles[u].position);
    if (!(square >= least && square < beyond)) return;
    (rings[t].*slots)[k] = u;
    (rings[u].*slots)[opposite] = static_cast<int32_t>(t);
  };
  pair(kSideOffsets[k], &TileRing::side, 0.0f, firstSquare_);
  pair(kStraightOffsets[k], &TileRing::straight, beyondFirstSquare_, linkSquare_);
  pair(kBetweenOffsets[k], &TileRing::between, beyondFirstSquare_, linkSquare_);
}

void NeighbourLinker::LearnRing(size_t t) {
  for (size_t k = 0; k < 6; ++k) Measure(t, k);
  ringKnown_[t] = 1;
  --ringsLeft_;
}

void NeighbourLinker::LearnEveryRing() {
  // Every pair of tiles not yet learnt is measured once, from the first three sides of each.
  for (size_t t = 0; t < tiles_.size(); ++t) {
    if (ringKnown_[t]) continue;
    for (size_t k = 0; k < 3; ++k) Measure(t, k);
  }
  ringKnown_.assign(tiles_.size(), 1);
  ringsLeft_ = 0;
}

bool NeighbourLinker::LinkOnTiles(const BoardSnapshot& board, std::vector<IslandLinks>& links) {
  if (!tilesDistinct_) return false;
  const std::vector<SnapshotIsland>& islands = board.islands;
  tileOf_.assign(islands.size(), kEmptySlot);
  islandOn_.assign(tiles_.size(), kEmptySlot);
  strays_.clear();
  bool mutual = true;
  // Islands on tiles whose ring is not learnt yet.
  const bool learning = ringsLeft_ > 0;
  size_t wanted = 0;
  for (size_t i = 0; i < islands.size(); ++i) {
    const SnapshotIsland& island = islands[i];
    if (!island.hasTile) continue;
    if (island.isDragging) mutual = false;
    const int32_t tile = tileBuckets_->Last(island.qC, island.rC);
    if (tile == kEmptySlot ||
        !SamePosition(tiles_[static_cast<size_t>(tile)].position, island.position)) {
      strays_.push_back(i);
      continue;
    }
    tileOf_[i] = tile;
    if (learning && !ringKnown_[static_cast<size_t>(tile)]) ++wanted;
    if (islandOn_[static_cast<size_t>(tile)] != kEmptySlot) mutual = false;
    islandOn_[static_cast<size_t>(tile)] = static_cast<int32_t>(i);
  }
  // An island off the tiles (one on a palette) that no tile and no other such island could link
  // with, being too far or at no offset the links look at, is linked to nothing and is nobody's
  // link, as the slow way finds.
  const auto mayLink = [](PlanePosition p, BucketCell a, PlanePosition q, BucketCell b) {
    return AtALinkOffset(a, b) && PlaneDistance(p, q) < kLinkReach;
  };
  for (size_t k = 0; k < strays_.size(); ++k) {
    const SnapshotIsland& stray = islands[strays_[k]];
    const BucketCell at{stray.qC, stray.rC};
    for (const SnapshotTile& tile : tiles_)
      if (mayLink(stray.position, at, tile.position, {tile.qC, tile.rC})) return false;
    for (size_t o = k + 1; o < strays_.size(); ++o) {
      const SnapshotIsland& other = islands[strays_[o]];
      if (mayLink(stray.position, at, other.position, {other.qC, other.rC})) return false;
    }
  }
  // A ring learnt on its own takes twice the lookups of one learnt with all the others: the rings
  // still to learn are learnt all at once when islands stand on at least half of them, or when
  // the same tiles came back (the linker is kept, and will see islands on the others too).
  if (wanted > 0) {
    if (tilesSeenBefore_ || 2 * wanted >= ringsLeft_) {
      LearnEveryRing();
    } else {
      for (size_t t = 0; t < tiles_.size(); ++t)
        if (!ringKnown_[t] && islandOn_[t] != kEmptySlot) LearnRing(t);
    }
  }
  // With distinct tiles and every island on its tile's centre, the islands at a cell are those
  // on its tile, all at one distance: the last of them is the one the distance test keeps.
  const auto islandsAt = [&](const SideSlots& tiles) {
    SideSlots out;
    for (size_t k = 0; k < 6; ++k)
      out[k] = tiles[k] == kEmptySlot ? kEmptySlot : islandOn_[static_cast<size_t>(tiles[k])];
    return out;
  };
  for (size_t i = 0; i < islands.size(); ++i) {
    if (tileOf_[i] == kEmptySlot) continue;
    const TileRing& ring = rings_[static_cast<size_t>(tileOf_[i])];
    IslandLinks& out = links[i];
    // The held island sees no first ring, so no rule or chain runs through it.
    out.neighbourIslands = islands[i].isDragging ? kEmptySides : islandsAt(ring.side);
    out.neighbourIslands2 = islandsAt(ring.straight);
    out.neighbourIslands2_2 = islandsAt(ring.between);
    out.neighbourHexes = ring.side;
  }
  mutual_ = mutual;
  return true;
}

void NeighbourLinker::LinkAnywhere(const BoardSnapshot& board, std::vector<IslandLinks>& links) {
  const std::vector<SnapshotIsland>& islands = board.islands;
  const std::vector<SnapshotTile>& tiles = board.tiles;
  islandBuckets_->Build(
      islands.size(),
      [&](size_t i) {
        return BucketCell{islands[i].qC, islands[i].rC};
      },
      [&](size_t i) { return islands[i].hasTile; });
  const CoordinateBuckets& islandBuckets = *islandBuckets_;
  const CoordinateBuckets& tileBuckets = *tileBuckets_;
  const auto islandPosition = [&](int32_t j) { return islands[static_cast<size_t>(j)].position; };
  const auto tilePosition = [&](int32_t j) { return tiles[static_cast<size_t>(j)].position; };

  for (size_t i = 0; i < islands.size(); ++i) {
    const SnapshotIsland& island = islands[i];
    if (!island.hasTile) continue;
    const BucketCell at{island.qC, island.rC};
    const auto near = [&](PlanePosition p) {
      return PlaneDistance(island.position, p) < kFirstRingReach;
    };
    const auto ring2 = [&](PlanePosition p) {
      const float d = PlaneDistance(island.position, p);
      return d > kFirstRingReach && d < kLinkReach;
    };
    IslandLinks& out = links[i];
    for (size_t k = 0; k < 6; ++k) {
      out.neighbourIslands[k] =
          LastQualifying(islandBuckets, at, kSideOffsets[k], islandPosition, near);
      out.neighbourIslands2[k] =
          LastQualifying(islandBuckets, at, kStraightOffsets[k], islandPosition, ring2);
      out.neighbourIslands2_2[k] =
          LastQualifying(islandBuckets, at, kBetweenOffsets[k], islandPosition, ring2);
      out.neighbourHexes[k] = LastQualifying(tileBuckets, at, kSideOffsets[k], tilePosition, near);
    }
    // The held island sees no first ring, so no rule or chain runs through it.
    if (island.isDragging) out.neighbourIslands = kEmptySides;
  }
}

}  // namespace tl::rules
