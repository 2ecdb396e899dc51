#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "rules/level.h"
#include "rules/level_random.h"

namespace tl::rules::generating {

// A candidate level and where its design puts the islands of the palettes' stock.
struct Design {
  // The level, its stock marks on sea cells drawn at random.
  Level level;
  // The palette and the cell of each stock island in the design, in the order they were laid.
  std::vector<std::pair<size_t, int32_t>> stockPlaces;

  // The level start as the solver sees it, knowing where the design puts the stock islands.
  SolverLevel Start() const;
};

// Lays out one candidate level for `difficulty` from the draws of `random`: a city, one to four
// workshops each with what feeds it and a road to the city, terrain in mirrored clusters along
// the coasts, some islands given and the rest in the palettes' stock (their marks on sea cells
// drawn at random), and requirements from the totals of that design. Nothing when the draws lead
// nowhere (no room for a workshop's feed or road, a total that stays 0).
std::optional<Design> DesignLevel(LevelRandom& random, Difficulty difficulty);

}  // namespace tl::rules::generating
