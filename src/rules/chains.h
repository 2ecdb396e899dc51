#pragma once

#include <span>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/links.h"

namespace tl::rules {

// The four connectivity flags of one island after the chain searches.
struct IslandChains {
  bool isMountainConnected = false;
  bool isRiverConnected = false;
  bool isWorkShopConnected = false;
  bool isVillageConnected = false;
};

// Runs the mountain, river, workshop-road and village chains in that order (each reads the
// flags of the ones before), one entry per island. A chain flags the islands that pass its test
// and are joined, through first-ring links of passing islands, to one of its starts other than
// themselves; `links` may be any links, one entry per island.
std::vector<IslandChains> FindChains(const BoardSnapshot& board,
                                     std::span<const IslandLinks> links);

}  // namespace tl::rules
