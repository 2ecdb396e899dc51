/*
 * Turns moves into text: `MovesText` joins the `MoveText` of each move, which takes the step words
 * from the `MoveSteps` table.
 */
#include "rules/move.h"

#include <array>
#include <utility>

#include "rules/island_types.h"

namespace tl::rules {

// The steps that are moves of their own, by their text.
const std::array<std::pair<std::string_view, MoveAction>, 3>& MoveSteps() {
  static constexpr std::array<std::pair<std::string_view, MoveAction>, 3> kSteps{{
      {"undo", MoveAction::Undo},
      {"redo", MoveAction::Redo},
      {"restart", MoveAction::Restart},
  }};
  return kSteps;
}

std::string MoveText(const Move& move) {
  // A drag matches no entry and goes on to the `FROM>TO` form.
  for (const auto& [text, action] : MoveSteps())
    if (move.action == action) return std::string(text);
  // A set `from` hides `palette`: 38 with palette 2 and no `to` gives "38>palette".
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
    // No move's text is empty, so only the first goes without `;`.
    if (!text.empty()) text += ';';
    text += MoveText(move);
  }
  return text;
}

}  // namespace tl::rules
