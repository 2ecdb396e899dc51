#include "session/move_text.h"

#include <algorithm>
#include <charconv>

#include "engine/message_text.h"
#include "rules/solver.h"
#include "session/level_table.h"

namespace tl {
namespace {

// A whole decimal number without sign, or nothing; one too long to read counts as off the board.
std::optional<int> Digits(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return kBoardCells;
  return value;
}

// True for the types that stand on a palette: "forest", "path", "river", "village".
bool IsPaletteType(std::string_view text) {
  return rules::PaletteOf(rules::IslandTypeFromName(text)).has_value();
}

// A board position, or nothing with `why` saying what `part` of the move is wrong.
std::optional<int> BoardPosition(std::string_view text, const char* part, std::string& why) {
  const std::optional<int> position = Digits(text);
  if (!position) {
    why = std::string(part) + " " + Quoted(text) + " is neither a board position nor a palette";
    return std::nullopt;
  }
  if (*position >= kBoardCells) {
    why = std::string(part) + " " + MessageValue(text) +
          " is off the board (positions run from 0 to " + std::to_string(kBoardCells - 1) + ")";
    return std::nullopt;
  }
  return position;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<Move> ReadMove(std::string_view text, std::string& why) {
  Move move;
  move.text = std::string(text);
  const size_t arrow = text.find('>');
  if (arrow == std::string_view::npos || text.find('>', arrow + 1) != std::string_view::npos) {
    why = "a move is FROM>TO, as in path>37 or 60>46";
    return std::nullopt;
  }
  const std::string_view from = TrimBlanks(text.substr(0, arrow));
  const std::string_view to = TrimBlanks(text.substr(arrow + 1));
  if (IsPaletteType(from)) {
    move.from = std::string(from);
  } else {
    const std::optional<int> position = BoardPosition(from, "the island's place", why);
    if (!position) return std::nullopt;
    move.from = *position;
  }
  if (to != "palette") {
    move.to = BoardPosition(to, "the target", why);
    if (!move.to) return std::nullopt;
  }
  return move;
}

Move DragMove(std::variant<int, std::string> from, std::optional<int> to) {
  Move move;
  move.from = std::move(from);
  move.to = to;
  const int* position = std::get_if<int>(&move.from);
  move.text = (position ? std::to_string(*position) : std::get<std::string>(move.from)) + ">" +
              (to ? std::to_string(*to) : "palette");
  return move;
}

std::vector<std::string_view> SplitMoveList(std::string_view list) {
  std::vector<std::string_view> parts;
  if (TrimBlanks(list).empty()) return parts;
  size_t start = 0;
  while (true) {
    const size_t end = list.find(';', start);
    parts.push_back(TrimBlanks(
        list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string JoinMoves(const std::vector<Move>& moves) {
  std::string list;
  for (const Move& move : moves) list += (list.empty() ? "" : ";") + move.text;
  return list;
}

std::optional<std::vector<Move>> ReadMoveList(std::string_view list, std::string& why) {
  std::vector<Move> moves;
  for (std::string_view part : SplitMoveList(list)) {
    std::string problem;
    std::optional<Move> move = ReadMove(part, problem);
    if (!move) {
      Move named;
      named.text = std::string(part);
      why = MoveLabel(moves.size() + 1, named) + ": " + problem;
      return std::nullopt;
    }
    moves.push_back(std::move(*move));
  }
  return moves;
}

std::string MoveLabel(size_t number, const Move& move) {
  return "move " + std::to_string(number) + " (" + MessageValue(move.text) + ")";
}

}  // namespace tl
