#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move.h"

namespace tl {

// Reads one move in its text form (`rules::MoveText`), blanks around it and around its two parts
// ignored. Nothing, with the reason in `why`, when it is malformed or names a position off the
// board.
std::optional<rules::Move> ReadMove(std::string_view text, std::string& why);

// Reads a `;`-separated list of moves; blank text is no move at all. Nothing, with
// "move N (TEXT): why" in `why`, at the first move that does not read.
std::optional<std::vector<rules::Move>> ReadMoves(std::string_view list, std::string& why);

// "move N (TEXT)": how messages name a move, counted from 1; TEXT as a message shows a value.
std::string MoveLabel(size_t number, std::string_view text);

}  // namespace tl
