#include "app/code_command.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/arguments.h"
#include "app/board_input.h"
#include "app/level_choice.h"
#include "engine/json.h"
#include "engine/message_text.h"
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

// The level read from `in` in the form eval reads; a UsageError when it is no board or a level
// that cannot be played, whose code no reader would take.
rules::Level ReadLevel(std::istream& in) {
  const BoardInput board = ReadBoardInput(in);
  rules::Level level;
  level.cells = board.cells;
  level.requirements = board.requirements;
  if (const auto reason = rules::UnplayableReason(level))
    throw UsageError("that level cannot be played, so it has no code: " + reason->second);
  return level;
}

// The level read from the file at `path`: a regular file (a link followed) that can be read.
rules::Level ReadLevelFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw UsageError("--file " + Quoted(path.string()) + " is no regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw UsageError("--file " + Quoted(path.string()) + " cannot be read");
  return ReadLevel(file);
}

}  // namespace

int RunCode(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  Arguments flags(args, {"level", "show", "file"}, {"json", "make"});
  const std::optional<int> index = flags.Integer("level", 0, kLevelCount - 1);
  const std::optional<std::string> shown = flags.Value("show");
  const std::optional<std::filesystem::path> file = flags.Path("file");
  const bool make = flags.Has("make");
  if (file && !make) throw UsageError("--file goes with --make");
  if (make) {
    if (index || shown) throw UsageError("code takes --level N, --show C or --make, one of them");
    if (flags.Has("json")) throw UsageError("--json goes with --show");
    const rules::Level level = file ? ReadLevelFile(*file) : ReadLevel(in);
    out << rules::LevelCode(level) << '\n';
    return 0;
  }
  if (index.has_value() == shown.has_value())
    throw UsageError("code needs either --level N (0 to " + std::to_string(kLevelCount - 1) +
                     ") or --show C");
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
