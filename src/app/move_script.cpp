#include "app/move_script.h"

#include <array>
#include <utility>

#include "app/arguments.h"

namespace tl {
namespace {

constexpr std::array<std::pair<std::string_view, MoveAction>, 3> kTokens{{
    {"undo", MoveAction::Undo},
    {"redo", MoveAction::Redo},
    {"restart", MoveAction::Restart},
}};

Move ParseMove(std::string_view text, size_t number) {
  for (const auto& [token, action] : kTokens) {
    if (text != token) continue;
    Move move;
    move.text = std::string(text);
    move.action = action;
    return move;
  }
  std::string why;
  std::optional<Move> move = ReadMove(text, why);
  if (!move) {
    Move named;
    named.text = std::string(text);
    throw UsageError(MoveLabel(number, named) + ": " + why);
  }
  return std::move(*move);
}

}  // namespace

std::vector<Move> ParseMoves(std::string_view script) {
  std::vector<Move> moves;
  for (std::string_view part : SplitMoveList(script))
    moves.push_back(ParseMove(part, moves.size() + 1));
  return moves;
}

}  // namespace tl
