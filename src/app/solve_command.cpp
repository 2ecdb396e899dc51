#include "app/solve_command.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/arguments.h"
#include "app/level_choice.h"
#include "engine/json.h"
#include "rules/island_types.h"
#include "rules/level.h"

namespace tl {
namespace {

struct Solved {
  // The stored level's index, or the code the level came from.
  std::optional<int> levelNb;
  std::string code;
  std::string label;
  rules::SolverResult result;
  std::array<int32_t, rules::kTotalCount> requirements;
};

Solved SolveLevel(const LevelChoice& choice) {
  const rules::SolverLevel level = rules::SolverLevelOf(choice.level);
  // The values fill Solved in its field order. The code and the label are both strings, so
  // swapping those fields would still compile and print the wrong one.
  return {choice.index, choice.level.origin.code, choice.label, rules::Solve(level),
          level.requirements};
}

void WriteJson(JsonWriter& json, const Solved& solved) {
  json.BeginObject();
  // The test is for a present index, not a nonzero one, so stored level 0 is still written under
  // "level".
  if (solved.levelNb)
    json.Key("level").Int(*solved.levelNb);
  else
    json.Key("code").String(solved.code);
  json.Key("solved").Bool(solved.result.solved);
  json.Key("moves").String(rules::MovesText(solved.result.moves));
  json.Key("moveCount").Int(static_cast<int64_t>(solved.result.moves.size()));
  json.Key("totals").BeginArray();
  for (int32_t total : solved.result.totals) json.Int(total);
  json.EndArray();
  json.Key("requirements").BeginArray();
  for (int32_t required : solved.requirements) json.Int(required);
  json.EndArray();
  json.Key("evaluations").Int(solved.result.evaluations);
  json.EndObject();
}

std::string Totals(const Solved& solved) {
  std::string text;
  // Each entry reads as name, total/required, for example "name 3/4". The same k indexes the
  // types, totals and requirements, so the three must keep one order, and kTotalCount must not
  // exceed the five requirements.
  for (size_t k = 0; k < rules::kTotalCount; ++k) {
    text += (k ? ", " : "") + std::string(rules::IslandTypeName(rules::kTotalTypes[k])) + ' ' +
            std::to_string(solved.result.totals[k]) + '/' + std::to_string(solved.requirements[k]);
  }
  return text;
}

std::string Line(const Solved& solved) {
  if (!solved.result.solved)
    return solved.label + ": no solution found; best totals " + Totals(solved) + '\n';
  const size_t count = solved.result.moves.size();
  return solved.label + ": " + std::to_string(count) + (count == 1 ? " move " : " moves ") +
         rules::MovesText(solved.result.moves) + " (totals " + Totals(solved) + ")\n";
}

}  // namespace

int RunSolve(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"level", "code"}, {"all", "json"});
  const bool all = flags.Has("all");
  // Only a clash with --all is caught here; otherwise the flags go on to ChooseLevel.
  if (all && (flags.Value("level") || flags.Value("code")))
    throw UsageError("solve takes --all, --level N or --code C, one of them");
  std::vector<Solved> solved;
  if (all) {
    for (int n = 0; n < kLevelCount; ++n)
      solved.push_back(SolveLevel({StoredLevel(n), n, "level " + std::to_string(n)}));
  } else {
    solved.push_back(SolveLevel(ChooseLevel(flags, "solve")));
  }

  bool everySolved = true;
  for (const Solved& level : solved) everySolved = everySolved && level.result.solved;
  if (flags.Has("json")) {
    JsonWriter json;
    if (all) {
      json.BeginObject().Key("levels").BeginArray();
      for (const Solved& level : solved) WriteJson(json, level);
      json.EndArray().Key("allSolved").Bool(everySolved).EndObject();
    } else {
      // Without --all exactly one record was added, so front() is valid.
      WriteJson(json, solved.front());
    }
    out << json.str() << '\n';
  } else {
    for (const Solved& level : solved) out << Line(level);
  }
  return everySolved ? 0 : 1;
}

}  // namespace tl
