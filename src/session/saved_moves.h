#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "rules/move.h"
#include "rules/solver.h"

namespace tl {

class Preferences;

// The longest move list the saved data keeps for one level, so that the level in progress and
// the other level together stay far within what the saved file may hold.
inline constexpr size_t kMaxSavedMovesBytes = 256 * 1024;

// The text of the moves to save for a level played with `done` from the board `start`: `done`
// itself when it fits kMaxSavedMovesBytes; otherwise the newest moves as they were made (within
// half of that), after the few moves that build the board they were made on. The board it
// replays to is the same, and undo still leads back to the level start; only the oldest moves'
// own path is lost, which `preferences` warns of once.
std::string MovesToSave(const rules::SolverLevel& start, std::span<const rules::Move> done,
                        Preferences& preferences);

}  // namespace tl
