#include "rules/production.h"

namespace tl::rules {
namespace {

// Whether the neighbour on one side adds a unit to an island of `type` (rocks and empty sides
// never reach here).
bool SideCounts(IslandType type, const SnapshotIsland& n, const IslandChains& nChains) {
  switch (type) {
    case IslandType::Crops:
      return n.type == IslandType::River && nChains.isMountainConnected;
    case IslandType::Village:
      return GrowsVillage(n.type, n.isWorkshop, nChains.isWorkShopConnected,
                          nChains.isVillageConnected);
    case IslandType::Lodge:
      return n.type == IslandType::Forest && nChains.isRiverConnected;
    case IslandType::Mine:
      return n.type == IslandType::Mountain;
    default:
      return false;
  }
}

// A fed river: the only island that can fill a lake cell.
bool IsFedRiver(const BoardSnapshot& board, std::span<const IslandChains> chains, int32_t slot) {
  if (slot == kEmptySlot) return false;
  const auto i = static_cast<size_t>(slot);
  return board.islands[i].type == IslandType::River && chains[i].isMountainConnected;
}

}  // namespace

int32_t CountProduction(const BoardSnapshot& board, std::span<const IslandLinks> links,
                        std::span<const IslandChains> chains, size_t island) {
  const IslandType type = board.islands[island].type;
  const IslandLinks& around = links[island];
  int32_t production = 0;
  if (type == IslandType::Fisher) {
    // A lake: two adjacent sides and the second-ring cell between them, all fed rivers.
    for (size_t i = 0; i < 6; ++i) {
      if (IsFedRiver(board, chains, around.neighbourIslands[i]) &&
          IsFedRiver(board, chains, around.neighbourIslands[(i + 1) % 6]) &&
          IsFedRiver(board, chains, around.neighbourIslands2_2[i])) {
        ++production;
      }
    }
    return production;
  }
  for (int32_t slot : around.neighbourIslands) {
    if (slot == kEmptySlot) continue;
    const auto n = static_cast<size_t>(slot);
    if (board.islands[n].type == IslandType::Rocks) continue;
    if (SideCounts(type, board.islands[n], chains[n])) ++production;
  }
  return production;
}

std::vector<int32_t> CountAllProduction(const BoardSnapshot& board,
                                        std::span<const IslandLinks> links,
                                        std::span<const IslandChains> chains) {
  std::vector<int32_t> production;
  CountAllProduction(board, links, chains, production);
  return production;
}

void CountAllProduction(const BoardSnapshot& board, std::span<const IslandLinks> links,
                        std::span<const IslandChains> chains, std::vector<int32_t>& production) {
  production.resize(board.islands.size());
  for (size_t i = 0; i < production.size(); ++i) {
    production[i] = CountProduction(board, links, chains, i);
  }
}

}  // namespace tl::rules
