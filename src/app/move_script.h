#pragma once

#include <string_view>
#include <vector>

#include "rules/move.h"

namespace tl {

// Reads a `;`-separated list of moves ("path>37;60>46;undo"); blanks around a move or its two
// parts are ignored, one `;` after the last move ends the list, and an empty text is no move at
// all. The tokens `undo`, `redo` and `restart`
// are moves of their own. A move that is malformed or names a position off the board is a
// UsageError that names the move by its number, counted from 1.
std::vector<rules::Move> ParseMoves(std::string_view script);

}  // namespace tl
