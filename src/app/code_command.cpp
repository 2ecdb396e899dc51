/*
 * Turns a stored level into its code, or a code back into the level it holds. RunCode settles
 * which way to go from the flags, then prints the code, a board in text form or a JSON object.
 */
#include "app/code_command.h"

#include <optional>

#include "app/arguments.h"
#include "app/level_choice.h"
#include "engine/json.h"
#include "rules/level_code.h"
#include "session/level_table.h"

namespace tl {
namespace {

void WriteJson(const rules::Level& level, const std::string& code, std::ostream& out) {
  const rules::SolverLevel start = rules::SolverLevelOf(level);
  JsonWriter json;
  json.BeginObject();
  json.Key("cells").BeginArray();
  for (const std::string& cell : level.cells) json.String(cell);
  json.EndArray();
  json.Key("requirements").BeginArray();
  for (int32_t amount : level.requirements) json.Int(amount);
  json.EndArray();
  json.Key("stock").BeginObject();
  // The palette types and the stock share the index `p`, so each amount is written under the name
  // of its own type.
  for (size_t p = 0; p < rules::kPaletteCount; ++p)
    json.Key(rules::IslandTypeName(rules::kPaletteTypes[p])).Int(start.stock[p]);
  json.EndObject();
  json.Key("code").String(code);
  json.Key("length").Int(static_cast<int64_t>(code.size()));
  json.EndObject();
  out << json.str() << '\n';
}

// The board in the form the eval command reads: the 73 codes, then the requirements line.
void WriteBoard(const rules::Level& level, std::ostream& out) {
  for (size_t i = 0; i < level.cells.size(); ++i) out << (i ? " " : "") << level.cells[i];
  // The requirements need a line of their own, as ReadBoardInput looks for `req` only in a line's
  // first token. It splits at commas and blanks alike.
  out << "\nreq ";
  for (size_t k = 0; k < level.requirements.size(); ++k)
    out << (k ? "," : "") << level.requirements[k];
  out << '\n';
}

}  // namespace

int RunCode(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"level", "show"}, {"json"});
  const std::optional<int> index = flags.Integer("level", 0, kLevelCount - 1);
  const std::optional<std::string> shown = flags.Value("show");
  // The two sides are equal when both flags are given or neither is, so this one test demands
  // exactly one of them.
  if (index.has_value() == shown.has_value())
    throw UsageError("code needs either --level N (0 to " + std::to_string(kLevelCount - 1) +
                     ") or --show C");
  // Tests whether the flag was given, not its value, so `--level 0` takes this branch too.
  if (index) {
    if (flags.Has("json")) throw UsageError("--json goes with --show");
    out << rules::LevelCode(StoredLevel(*index)) << '\n';
    return 0;
  }
  const rules::Level level = LevelOfCode(*shown);
  if (flags.Has("json")) {
    WriteJson(level, *shown, out);
  } else {
    WriteBoard(level, out);
  }
  return 0;
}

}  // namespace tl
