#include "rules/production.h"

namespace tl::rules {

int32_t CountProduction(const BoardSnapshot& board, std::span<const IslandLinks> links,
                        std::span<const IslandChains> chains, size_t island) {
  const IslandType type = board.islands[island].type;
  const IslandTypeInfo& info = InfoOf(type);
  if (!info.total) return 0;
  const IslandLinks& around = links[island];
  const auto feeds = [&](int32_t slot) {
    if (slot == kEmptySlot) return false;
    const auto n = static_cast<size_t>(slot);
    const SnapshotIsland& other = board.islands[n];
    return Feeds(type, other.type, other.isWorkshop, BitsOf(chains[n]));
  };
  int32_t production = 0;
  if (info.feedsByLakes) {
    for (size_t i = 0; i < 6; ++i) {
      if (feeds(around.neighbourIslands[i]) && feeds(around.neighbourIslands[(i + 1) % 6]) &&
          feeds(around.neighbourIslands2_2[i])) {
        ++production;
      }
    }
    return production;
  }
  for (int32_t slot : around.neighbourIslands)
    if (feeds(slot)) ++production;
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
