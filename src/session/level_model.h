#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/move.h"
#include "session/level_table.h"

namespace tl {

// The state `level` starts in: its islands on their cells, its stock in its palettes, its
// requirements.
rules::BoardState StateOf(const LevelData& level);

// `move` as the model plays it on the board `level`: a board island sent back names the palette
// of its type, so the move says where the island goes.
rules::Move ModelMove(const rules::BoardState& level, const rules::Move& move);

// What a saved list says of its move `number` (from 1) that the state refused: "move N (TEXT):
// the player could not make it on that board".
std::string RefusedLabel(size_t number, const rules::Move& move);

// Plays the drag moves `moves` one after another from `states.back()`, appending the state after
// each; false, with `RefusedLabel` in `why` and the states up to that move kept, when a move is
// not one the player could make at its turn.
bool ReplayStates(std::vector<rules::BoardState>& states, std::span<const rules::Move> moves,
                  std::string& why);

// The board of `level` after the drag moves `moves`, played one after another as the player made
// them. Nothing, with `RefusedLabel` in `why`, when a move is not one the player could make at
// its turn (a missing or locked island, an occupied cell, an empty or missing palette, or not a
// drag at all).
std::optional<rules::BoardState> ReplayMoves(const rules::BoardState& level,
                                             std::span<const rules::Move> moves, std::string& why);

}  // namespace tl
