#include "rules/layout_totals.h"

namespace tl::rules::solving {

std::array<int32_t, 5> LayoutTotals::Of(const SolverLevel& level, const Layout& layout) {
  board_.tiles = level.tiles;
  board_.islands.clear();
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (layout.cells[i] == IslandType::None) continue;
    const SnapshotTile& tile = level.tiles[i];
    board_.islands.push_back(PlacedIsland(layout.cells[i], tile.position, tile.qC, tile.rC));
  }
  return core_.Evaluate(board_).totals;
}

bool LayoutTotals::Wins(const SolverLevel& level, const Layout& layout) {
  return MeetsRequirements(Of(level, layout), level.requirements);
}

std::vector<Move> UntilWon(const SolverLevel& level, std::vector<Move> moves,
                           LayoutTotals& totals) {
  Layout now = StartLayout(level);
  for (size_t k = 0; k < moves.size(); ++k) {
    if (!Play(level, now, moves[k])) break;
    if (totals.Wins(level, now)) {
      moves.resize(k + 1);
      break;
    }
  }
  return moves;
}

}  // namespace tl::rules::solving
