#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rules/board_snapshot.h"
#include "rules/chains.h"
#include "rules/links.h"

namespace tl::rules {

// How many units island `island` produces: one for each neighbour (or lake) that feeds it by
// the type table, for the types that add to a total.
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
