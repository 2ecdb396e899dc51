#include "app/check_command.h"

#include <string_view>

#include "app/arguments.h"
#include "engine/json.h"
#include "rules/level_code.h"
#include "rules/level_verdict.h"

namespace tl {
namespace {

// The level a code holds, playable or not (the verdict says why not); a UsageError for a code
// that holds no level at all.
rules::Level LevelToCheck(const std::string& code) {
  rules::LevelCodeReading read = rules::ReadLevelCode(code);
  if (read.level) return std::move(*read.level);
  if (read.unplayable) return std::move(*read.unplayable);
  throw UsageError("bad level code: " + read.reason);
}

void WriteJson(const std::string& code, const rules::LevelVerdict& verdict, std::ostream& out) {
  const bool winnable = verdict.kind == rules::LevelVerdict::Kind::Winnable;
  JsonWriter json;
  json.BeginObject();
  json.Key("code").String(code);
  json.Key("winnable").Bool(winnable);
  json.Key("reason").String(verdict.reason);
  json.Key("movesNeeded");
  winnable ? json.Int(verdict.movesNeeded) : json.Null();
  json.Key("moves").String(rules::MovesText(verdict.moves));
  json.Key("difficulty");
  winnable ? json.String(rules::DifficultyName(verdict.difficulty)) : json.Null();
  json.Key("score");
  winnable ? json.Int(verdict.score) : json.Null();
  json.Key("boardsSearched").Int(verdict.boardsSearched);
  json.EndObject();
  out << json.str() << '\n';
}

}  // namespace

int RunCheck(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"code"}, {"json"});
  const rules::Level level = LevelToCheck(flags.Required("code"));
  const std::string& code = level.origin.code;
  const rules::LevelVerdict verdict = rules::CheckLevel(rules::SolverLevelOf(level));
  if (flags.Has("json")) {
    WriteJson(code, verdict, out);
  } else {
    out << "code " << code << ": " << rules::VerdictBadge(verdict) << '\n';
    if (!verdict.moves.empty()) out << "moves " << rules::MovesText(verdict.moves) << '\n';
  }
  return verdict.kind == rules::LevelVerdict::Kind::Winnable ? 0 : 1;
}

}  // namespace tl
