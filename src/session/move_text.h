#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tl {

// What a step of a move list does: drag an island, or one of the session's own steps.
enum class MoveAction { Drag, Undo, Redo, Restart };

// One move of a level, `FROM>TO`: where the island is taken and where it is dropped.
struct Move {
  // A board position 0 to 72, or a palette type ("forest", "path", "river", "village") meaning
  // the island on show on that palette.
  std::variant<int, std::string> from;
  // A board position 0 to 72, or nothing for the palette area of the island's type.
  std::optional<int> to;
  // The move as written, for messages and for the saved list.
  std::string text;
  // A drag, or for a script the tokens `undo`, `redo` and `restart` (then `from` and `to` are
  // unused).
  MoveAction action = MoveAction::Drag;
};

// Reads one drag move `FROM>TO` (blanks around its two parts ignored). Nothing, with the reason
// in `why`, when it is malformed or names a position off the board.
std::optional<Move> ReadMove(std::string_view text, std::string& why);

// A drag move from a board position or a palette type to a board position or (nothing) the
// palette, with its text in the saved form ("path>37", "60>palette").
Move DragMove(std::variant<int, std::string> from, std::optional<int> to);

// The `;`-separated parts of a move list, each without surrounding blanks; none for blank text.
std::vector<std::string_view> SplitMoveList(std::string_view list);

// The saved form of `moves`: their texts joined by `;`.
std::string JoinMoves(const std::vector<Move>& moves);

// Reads a saved list of drag moves; nothing, with "move N (TEXT): why" in `why`, when a part is
// not a drag move.
std::optional<std::vector<Move>> ReadMoveList(std::string_view list, std::string& why);

// "move N (TEXT)": how messages name a move, counted from 1.
std::string MoveLabel(size_t number, const Move& move);

// `text` without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tl
