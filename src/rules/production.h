#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/chains.h"
#include "rules/links.h"

namespace tl::rules {

// True when a neighbour of `type` makes a village beside it grow: a workshop, the city, an island
// on a workshop's road, or a village already joined to one.
constexpr bool GrowsVillage(IslandType type, bool isWorkshop, bool isWorkShopConnected,
                            bool isVillageConnected) {
  return isWorkShopConnected || isWorkshop || type == IslandType::City ||
         (type == IslandType::Village && isVillageConnected);
}

// How many units island `island` produces, from its neighbours and their chain flags.
int32_t CountProduction(const BoardSnapshot& board, std::span<const IslandLinks> links,
                        std::span<const IslandChains> chains, size_t island);

// `CountProduction` of every island, in list order.
std::vector<int32_t> CountAllProduction(const BoardSnapshot& board,
                                        std::span<const IslandLinks> links,
                                        std::span<const IslandChains> chains);

// `CountAllProduction` into `production`, reusing its storage.
void CountAllProduction(const BoardSnapshot& board, std::span<const IslandLinks> links,
                        std::span<const IslandChains> chains, std::vector<int32_t>& production);

}  // namespace tl::rules
