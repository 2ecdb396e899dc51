#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tl {

// One move of a scripted game, `FROM>TO`: where the island is taken and where it is dropped.
struct Move {
  // A board position 0 to 72, or a palette type ("forest", "path", "river", "village") meaning
  // the island on show on that palette.
  std::variant<int, std::string> from;
  // A board position 0 to 72, or nothing for the palette area of the island's type.
  std::optional<int> to;
  // The move as written, for messages.
  std::string text;
};

// Reads a `;`-separated list of moves ("path>37;60>46"); blanks around a move or its two parts
// are ignored and an empty text is no move at all. A move that is malformed or names a position
// off the board is a UsageError that names the move by its number, counted from 1.
std::vector<Move> ParseMoves(std::string_view script);

// "move N (TEXT)": how messages name a move.
std::string MoveLabel(size_t number, const Move& move);

}  // namespace tl
