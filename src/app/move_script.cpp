/*
 * Adapts ReadMoves to the command line: a script it cannot read becomes a UsageError carrying the
 * reader's reason.
 */
#include "app/move_script.h"

#include <optional>
#include <string>

#include "app/arguments.h"
#include "session/move_text.h"

namespace tl {

std::vector<rules::Move> ParseMoves(std::string_view script) {
  std::string why;
  std::optional<std::vector<rules::Move>> moves = ReadMoves(script, why);
  if (!moves) throw UsageError(why);
  return std::move(*moves);
}

}  // namespace tl
