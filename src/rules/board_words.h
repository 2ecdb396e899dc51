#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/island_types.h"
#include "rules/move.h"

namespace tl::rules {

// The row of board position `position` as the board is seen, 1 for the top row.
int32_t BoardRow(int32_t position);

// Every board cell of `state` named as a screen reader reads it, in board order: "cell 37,
// row 4: forest, fed by a river", "cell 12, row 2: crops, producing 2, fed by 2 rivers",
// "cell 3, row 1: free".
std::vector<std::string> CellNames(const BoardState& state);

// A move on `state` in words, before or after it is made: "path from its palette to cell 37",
// "forest from cell 12 to cell 30", "forest from cell 12 back to its palette".
std::string MoveWords(const BoardState& state, const Move& move);

// What holding an island means: "Holding a path from its palette. Choose a cell to put it on."
// (`from` empty for a palette's island) or "Holding the forest from cell 12. …".
std::string HoldingWords(IslandType type, std::optional<int32_t> from);

// Where `move` would land on `state` and what it would bring: the totals it changes, or why
// that cell cannot take it.
std::string LandingWords(const BoardState& state, const Move& move);

// The goals reached or lost between the totals `before` and `after` of a level with
// `requirements`: "Goal met: crops 3 of 3." (empty when none changed).
std::string GoalChangeWords(const std::array<int32_t, kTotalCount>& before,
                            const std::array<int32_t, kTotalCount>& after,
                            const std::array<int32_t, kTotalCount>& requirements);

// The totals against the requirements the level sets: "Totals: crops 3 of 3, village 2 of 5."
std::string TotalsWords(const std::array<int32_t, kTotalCount>& totals,
                        const std::array<int32_t, kTotalCount>& requirements);

// The hint `move` on `state`: "Hint: path from its palette to cell 37."
std::string HintWords(const BoardState& state, const Move& move);

}  // namespace tl::rules
