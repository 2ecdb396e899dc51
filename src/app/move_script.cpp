#include "app/move_script.h"

#include <optional>
#include <string>

#include "app/arguments.h"
#include "session/move_text.h"

namespace tl {

std::vector<rules::Move> ParseMoves(std::string_view script) {
  // One `;` after the last move, as a list copied with its separator, ends the list.
  const size_t last = script.find_last_not_of(" \t");
  if (last != std::string_view::npos && script[last] == ';' &&
      script.substr(0, last).find_first_not_of(" \t") != std::string_view::npos)
    script = script.substr(0, last);
  std::string why;
  std::optional<std::vector<rules::Move>> moves = ReadMoves(script, why);
  if (!moves) throw UsageError(why);
  return std::move(*moves);
}

}  // namespace tl
