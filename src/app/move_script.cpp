#include "app/move_script.h"

#include <algorithm>
#include <charconv>

#include "app/arguments.h"
#include "content/game_screen.h"
#include "session/level_table.h"

namespace tl {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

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

bool IsPaletteType(std::string_view text) {
  return std::find(kPaletteTypes.begin(), kPaletteTypes.end(), text) != kPaletteTypes.end();
}

// A board position, or a UsageError saying what `part` of the move is wrong.
int BoardPosition(std::string_view text, const std::string& label, const char* part) {
  const std::optional<int> position = Digits(text);
  if (!position)
    throw UsageError(label + ": " + part + " '" + std::string(text) +
                     "' is neither a board position nor a palette");
  if (*position >= kBoardCells)
    throw UsageError(label + ": " + part + " " + std::string(text) +
                     " is off the board (positions run from 0 to " +
                     std::to_string(kBoardCells - 1) + ")");
  return *position;
}

Move ParseMove(std::string_view text, size_t number) {
  Move move;
  move.text = std::string(text);
  const std::string label = MoveLabel(number, move);
  const size_t arrow = text.find('>');
  if (arrow == std::string_view::npos || text.find('>', arrow + 1) != std::string_view::npos)
    throw UsageError(label + ": a move is FROM>TO, as in path>37 or 60>46");
  const std::string_view from = Trim(text.substr(0, arrow));
  const std::string_view to = Trim(text.substr(arrow + 1));

  if (IsPaletteType(from))
    move.from = std::string(from);
  else
    move.from = BoardPosition(from, label, "the island's place");
  if (to != "palette") move.to = BoardPosition(to, label, "the target");
  return move;
}

}  // namespace

std::string MoveLabel(size_t number, const Move& move) {
  return "move " + std::to_string(number) + " (" + move.text + ")";
}

std::vector<Move> ParseMoves(std::string_view script) {
  std::vector<Move> moves;
  if (Trim(script).empty()) return moves;
  size_t start = 0;
  while (true) {
    const size_t end = script.find(';', start);
    const std::string_view part =
        script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    moves.push_back(ParseMove(Trim(part), moves.size() + 1));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return moves;
}

}  // namespace tl
