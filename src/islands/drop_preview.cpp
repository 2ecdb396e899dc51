#include "islands/drop_preview.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "islands/island.h"
#include "islands/island_snapshot.h"
#include "rules/evaluate.h"

namespace tl {

namespace {

std::array<int64_t, rules::kTotalCount> Widened(
    const std::array<int32_t, rules::kTotalCount>& totals) {
  std::array<int64_t, rules::kTotalCount> wide{};
  std::copy(totals.begin(), totals.end(), wide.begin());
  return wide;
}

int64_t Sum(const std::array<int64_t, rules::kTotalCount>& totals) {
  return std::accumulate(totals.begin(), totals.end(), int64_t{0});
}

}  // namespace

DropOutcome PreviewDrop(const HexGrid& grid, const Island& held, const HexTile& target) {
  const std::vector<Island*> islands = LiveIslands(grid);
  rules::BoardSnapshot board = SnapshotOfBoard(islands, LiveTiles(grid));
  // Every pass clears the bridge flags before it takes its snapshot.
  for (rules::SnapshotIsland& island : board.islands) island.isBridge = false;
  const std::array<int64_t, rules::kTotalCount> before = Widened(rules::Evaluate(board).totals);

  const auto at = std::find(islands.begin(), islands.end(), &held);
  if (at == islands.end()) return {before, 0};
  rules::SnapshotIsland& dropped = board.islands[static_cast<size_t>(at - islands.begin())];
  // As the landing does it: the cell's place and coordinates, no longer held.
  dropped.hasTile = true;
  dropped.position = PlaneOf(target);
  dropped.qC = target.qC;
  dropped.rC = target.rC;
  dropped.isDragging = false;

  DropOutcome outcome;
  outcome.totals = Widened(rules::Evaluate(board).totals);
  outcome.gain = Sum(outcome.totals) - Sum(before);
  return outcome;
}

std::string GainText(int64_t gain) {
  return (gain < 0 ? "" : "+") + std::to_string(gain);
}

}  // namespace tl
