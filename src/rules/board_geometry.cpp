#include "rules/board_geometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "rules/links.h"

namespace tl::rules {
namespace {

// The board is the hexagon of radius 6 cut to the seven columns -3 to 3, less the end cells of
// the three middle columns, as (q, r); cells run column by column, each from its lowest r.
constexpr int32_t kHexagonRadius = 6;
constexpr int32_t kOuterColumn = 3;
constexpr std::array<std::pair<int32_t, int32_t>, 6> kTrimmedCells{
    {{-1, -5}, {-1, 6}, {0, -6}, {0, 6}, {1, -6}, {1, 5}}};

// The cell layout of flat-sided cells of radius 1, in the single-precision steps of the scene's.
constexpr float kSqrt3 = 1.7320508f;

PlanePosition CellCentre(int32_t q, int32_t r) {
  const float fq = static_cast<float>(q);
  const float fr = static_cast<float>(r);
  return {1.0f * 3.0f * 0.5f * fq, (fq * 0.5f + fr) * (1.0f * kSqrt3)};
}

std::vector<SnapshotTile> LayOutBoard() {
  std::vector<SnapshotTile> tiles;
  for (int32_t q = -kOuterColumn; q <= kOuterColumn; ++q) {
    for (int32_t r = std::max(-kHexagonRadius, -q - kHexagonRadius);
         r <= std::min(kHexagonRadius, kHexagonRadius - q); ++r) {
      if (std::find(kTrimmedCells.begin(), kTrimmedCells.end(), std::pair{q, r}) !=
          kTrimmedCells.end())
        continue;
      tiles.push_back({CellCentre(q, r), q, r});
    }
  }
  return tiles;
}

std::vector<std::vector<int32_t>> FindNeighbours() {
  std::vector<std::vector<int32_t>> around(BoardTiles().size());
  for (size_t i = 0; i < around.size(); ++i) {
    const SnapshotTile& tile = BoardTiles()[i];
    for (const AxialOffset& side : kSideOffsets) {
      const int32_t next = BoardPositionAt(tile.qC + side.dq, tile.rC + side.dr);
      if (next >= 0) around[i].push_back(next);
    }
  }
  return around;
}

}  // namespace

const std::vector<SnapshotTile>& BoardTiles() {
  static const std::vector<SnapshotTile> tiles = LayOutBoard();
  return tiles;
}

const std::vector<std::vector<int32_t>>& BoardNeighbours() {
  static const std::vector<std::vector<int32_t>> around = FindNeighbours();
  return around;
}

int32_t BoardPositionAt(int32_t q, int32_t r) {
  const std::vector<SnapshotTile>& tiles = BoardTiles();
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].qC == q && tiles[i].rC == r) return static_cast<int32_t>(i);
  return -1;
}

int32_t CellsApart(int32_t a, int32_t b) {
  const SnapshotTile& x = BoardTiles()[static_cast<size_t>(a)];
  const SnapshotTile& y = BoardTiles()[static_cast<size_t>(b)];
  const int32_t dq = x.qC - y.qC;
  const int32_t dr = x.rC - y.rC;
  return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

int32_t MirroredAcross(int32_t position) {
  const SnapshotTile& tile = BoardTiles().at(static_cast<size_t>(position));
  // Mirroring x keeps z = (q / 2 + r) * sqrt 3, so r gains what q loses.
  return BoardPositionAt(-tile.qC, tile.rC + tile.qC);
}

int32_t TurnedHalfway(int32_t position) {
  const SnapshotTile& tile = BoardTiles().at(static_cast<size_t>(position));
  return BoardPositionAt(-tile.qC, -tile.rC);
}

}  // namespace tl::rules
