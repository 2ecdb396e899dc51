#pragma once

#include <cstdint>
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

// The four flags as the type table's feeders read them.
constexpr ChainBits BitsOf(const IslandChains& chains) {
  return ChainBitsOf(chains.isMountainConnected, chains.isRiverConnected,
                     chains.isWorkShopConnected, chains.isVillageConnected);
}

// Runs the mountain, river, workshop-road and village chains in that order (each reads the
// flags of the ones before), one entry per island. A chain flags the islands that pass its test
// and are joined, through first-ring links of passing islands, to one of its starts other than
// themselves; `links` may be any links, one entry per island.
std::vector<IslandChains> FindChains(const BoardSnapshot& board,
                                     std::span<const IslandLinks> links);

// `FindChains` for pass after pass: keeps its working storage, so a pass allocates nothing once
// it has seen a board of its size.
class ChainFinder {
 public:
  // Fills `chains` with exactly what `FindChains(board, links)` gives. `mutual` says that every
  // first-ring link has its way back, which lets each chain search group the islands that pass
  // its test once instead of following every start.
  void Find(const BoardSnapshot& board, std::span<const IslandLinks> links,
            std::vector<IslandChains>& chains, bool mutual = false);

 private:
  struct Reach {
    int32_t island;
    int32_t start;
  };
  template <typename Flag>
  void Run(std::span<const IslandLinks> links, Flag flag);
  template <typename Flag>
  void RunMutual(std::span<const IslandLinks> links, Flag flag);
  void Offer(int32_t island, int32_t start);

  // The up to two distinct starts that reach each island, the start and test flags of each
  // island, and the reaches still to follow.
  struct Labels {
    int32_t first = kEmptySlot;
    int32_t second = kEmptySlot;
  };
  std::vector<Labels> labels_;
  // With mutual links: the group of passing islands each island belongs to (-1 for none), the
  // up to two distinct starts in or beside each group, and the islands still to group.
  std::vector<int32_t> group_;
  std::vector<Labels> groupStarts_;
  std::vector<int32_t> toGroup_;
  std::vector<uint8_t> starts_;
  std::vector<uint8_t> passes_;
  std::vector<Reach> pending_;
};

}  // namespace tl::rules
