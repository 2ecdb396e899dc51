#pragma once

#include <optional>

#include "rules/level.h"
#include "rules/level_random.h"

namespace tl::rules::generating {

// Lays out one candidate level for `difficulty` from the draws of `random`: a city, one to four
// workshops each with what feeds it and a road to the city, terrain in mirrored clusters along
// the coasts, some islands given and the rest in the palettes' stock (each stock code on the cell
// where the design puts it), and requirements from the totals of that design. Nothing when the
// draws lead nowhere (no room for a workshop's feed or road, a total that stays 0).
std::optional<Level> DesignLevel(LevelRandom& random, Difficulty difficulty);

}  // namespace tl::rules::generating
