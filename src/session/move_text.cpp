/*
 * Turns the text form of moves into `rules::Move` values. `ReadMoves` cuts a list at semicolons
 * and hands each piece to `ReadMove`, which tries the fixed step words first, then splits at the
 * single `>` and resolves each side. A failure travels back as an empty optional with its reason
 * in `why`, which stays untouched on success.
 */
#include "session/move_text.h"

#include <algorithm>
#include <charconv>

#include "engine/message_text.h"
#include "rules/board_geometry.h"
#include "rules/island_types.h"

namespace tl {
namespace {

// `text` without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number without sign, or nothing; one too long to read counts as off the board.
std::optional<int32_t> Digits(std::string_view text) {
  // Checked ahead of `from_chars`, which would take a leading minus: "-3" gives nothing here, and
  // past this point only overflow can fail.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The cell count is the first number past the last position, so 99999999999 reaches
  // `BoardPosition` as off the board, not as text that is no position.
  if (error != std::errc() || end != text.data() + text.size()) return rules::kBoardCellCount;
  return value;
}

// A board position, or nothing with `why` saying what `part` of the move is wrong.
std::optional<int32_t> BoardPosition(std::string_view text, const char* part, std::string& why) {
  const std::optional<int32_t> position = Digits(text);
  if (!position) {
    why = std::string(part) + " " + Quoted(text) + " is neither a board position nor a palette";
    return std::nullopt;
  }
  if (*position >= rules::kBoardCellCount) {
    why = std::string(part) + " " + MessageValue(text) +
          " is off the board (positions run from 0 to " +
          std::to_string(rules::kBoardCellCount - 1) + ")";
    return std::nullopt;
  }
  return position;
}

}  // namespace

std::optional<rules::Move> ReadMove(std::string_view text, std::string& why) {
  text = TrimBlanks(text);
  for (const auto& [step, action] : rules::MoveSteps()) {
    if (text != step) continue;
    rules::Move move;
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
  rules::Move move;
  // A palette name is tried before digits, and `from` then stays unset.
  if (const std::optional<size_t> palette = rules::PaletteOf(rules::IslandTypeFromName(from))) {
    move.palette = *palette;
  } else {
    move.from = BoardPosition(from, "the island's place", why);
    if (!move.from) return std::nullopt;
  }
  // For "37>palette" `to` stays unset, which marks a move back to the palette.
  if (to != "palette") {
    move.to = BoardPosition(to, "the target", why);
    if (!move.to) return std::nullopt;
  }
  return move;
}

std::optional<std::vector<rules::Move>> ReadMoves(std::string_view list, std::string& why) {
  std::vector<rules::Move> moves;
  // Needed before the loop, which would refuse the empty piece for having no `>`.
  if (TrimBlanks(list).empty()) return moves;
  size_t start = 0;
  while (true) {
    const size_t end = list.find(';', start);
    const std::string_view part = TrimBlanks(
        list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    std::string problem;
    std::optional<rules::Move> move = ReadMove(part, problem);
    if (!move) {
      // With two moves read, the failing one is named move 3.
      why = MoveLabel(moves.size() + 1, part) + ": " + problem;
      return std::nullopt;
    }
    moves.push_back(*move);
    if (end == std::string_view::npos) break;
    // After a trailing `;` this equals the list's length, which `substr` still accepts; the empty
    // piece it gives is then refused.
    start = end + 1;
  }
  return moves;
}

std::string MoveLabel(size_t number, std::string_view text) {
  return "move " + std::to_string(number) + " (" + MessageValue(text) + ")";
}

}  // namespace tl
