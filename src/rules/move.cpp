#include "rules/move.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "rules/board_geometry.h"
#include "rules/solver.h"

namespace tl::rules {
namespace {

// The steps that are moves of their own, by their text.
constexpr std::array<std::pair<std::string_view, MoveAction>, 3> kSteps{{
    {"undo", MoveAction::Undo},
    {"redo", MoveAction::Redo},
    {"restart", MoveAction::Restart},
}};

// `text` without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number without sign, or nothing; one too long to read counts as off the board.
std::optional<int32_t> Digits(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return kBoardCellCount;
  return value;
}

// A board position, or nothing with `why` saying what `part` of the move is wrong.
std::optional<int32_t> BoardPosition(std::string_view text, const char* part, std::string& why) {
  const std::optional<int32_t> position = Digits(text);
  if (!position) {
    why = std::string(part) + " '" + std::string(text) +
          "' is neither a board position nor a palette";
    return std::nullopt;
  }
  if (*position >= kBoardCellCount) {
    why = std::string(part) + " " + std::string(text) +
          " is off the board (positions run from 0 to " + std::to_string(kBoardCellCount - 1) + ")";
    return std::nullopt;
  }
  return position;
}

}  // namespace

std::string MoveText(const Move& move) {
  for (const auto& [text, action] : kSteps)
    if (move.action == action) return std::string(text);
  std::string text = move.from
                         ? std::to_string(*move.from)
                         : std::string(IslandTypeName(kPaletteTypes[move.palette.value_or(0)]));
  text += '>';
  text += move.to ? std::to_string(*move.to) : std::string("palette");
  return text;
}

std::string MovesText(std::span<const Move> moves) {
  std::string text;
  for (const Move& move : moves) {
    if (!text.empty()) text += ';';
    text += MoveText(move);
  }
  return text;
}

std::optional<Move> ReadMove(std::string_view text, std::string& why) {
  text = TrimBlanks(text);
  for (const auto& [step, action] : kSteps) {
    if (text != step) continue;
    Move move;
    move.action = action;
    return move;
  }
  const size_t arrow = text.find('>');
  if (arrow == std::string_view::npos || text.find('>', arrow + 1) != std::string_view::npos) {
    why = "a move is FROM>TO, as in path>37 or 60>46";
    return std::nullopt;
  }
  const std::string_view from = TrimBlanks(text.substr(0, arrow));
  const std::string_view to = TrimBlanks(text.substr(arrow + 1));
  Move move;
  if (const std::optional<size_t> palette = PaletteOf(IslandTypeFromName(from))) {
    move.palette = *palette;
  } else {
    move.from = BoardPosition(from, "the island's place", why);
    if (!move.from) return std::nullopt;
  }
  if (to != "palette") {
    move.to = BoardPosition(to, "the target", why);
    if (!move.to) return std::nullopt;
  }
  return move;
}

std::optional<std::vector<Move>> ReadMoves(std::string_view list, std::string& why) {
  std::vector<Move> moves;
  if (TrimBlanks(list).empty()) return moves;
  size_t start = 0;
  while (true) {
    const size_t end = list.find(';', start);
    const std::string_view part = TrimBlanks(
        list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    std::string problem;
    std::optional<Move> move = ReadMove(part, problem);
    if (!move) {
      why = MoveLabel(moves.size() + 1, part) + ": " + problem;
      return std::nullopt;
    }
    moves.push_back(*move);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return moves;
}

std::string MoveLabel(size_t number, std::string_view text) {
  return "move " + std::to_string(number) + " (" + std::string(text) + ")";
}

}  // namespace tl::rules
