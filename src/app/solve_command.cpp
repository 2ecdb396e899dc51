#include "app/solve_command.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/arguments.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_screen.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "rules/island_types.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// The first frame runs the level start, which fills the board's cell list.
constexpr float kFirstFrame = 1.0f / 60.0f;

struct Solved {
  int levelNb;
  rules::SolverResult result;
  std::array<int32_t, 5> requirements;
};

Solved SolveLevel(int levelNb, const std::vector<LevelData>& table,
                  std::span<const rules::SnapshotTile> tiles) {
  const rules::SolverLevel level = SolverLevelOf(table[static_cast<size_t>(levelNb)], tiles);
  return {levelNb, rules::Solve(level), level.requirements};
}

void WriteJson(JsonWriter& json, const Solved& solved) {
  json.BeginObject();
  json.Key("level").Int(solved.levelNb);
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
  for (size_t k = 0; k < rules::kTotalCount; ++k) {
    text += (k ? ", " : "") + std::string(rules::IslandTypeName(rules::kTotalTypes[k])) + ' ' +
            std::to_string(solved.result.totals[k]) + '/' + std::to_string(solved.requirements[k]);
  }
  return text;
}

std::string Line(const Solved& solved) {
  if (!solved.result.solved)
    return "level " + std::to_string(solved.levelNb) + ": no solution found; best totals " +
           Totals(solved) + '\n';
  return "level " + std::to_string(solved.levelNb) + ": " +
         std::to_string(solved.result.moves.size()) + " moves " +
         rules::MovesText(solved.result.moves) + "; totals " + Totals(solved) + '\n';
}

}  // namespace

std::vector<rules::SnapshotTile> GameBoardTiles() {
  Scene scene;
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  scene.Frame(kFirstFrame);
  const HexGrid* grid = scene.FindSingle<HexGrid>();
  if (!grid) throw std::runtime_error("the game screen has no board");
  return BoardTiles(*grid);
}

int RunSolve(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"level"}, {"all", "json"});
  const std::optional<int> levelNb = flags.Integer("level", 0, kLevelCount - 1);
  const bool all = flags.Has("all");
  if (levelNb.has_value() == all)
    throw UsageError("solve needs either --level N (0 to " + std::to_string(kLevelCount - 1) +
                     ") or --all");

  const std::vector<LevelData> table = LevelTable();
  const std::vector<rules::SnapshotTile> tiles = GameBoardTiles();
  std::vector<Solved> solved;
  if (all) {
    for (int n = 0; n < kLevelCount; ++n) solved.push_back(SolveLevel(n, table, tiles));
  } else {
    solved.push_back(SolveLevel(*levelNb, table, tiles));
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
      WriteJson(json, solved.front());
    }
    out << json.str() << '\n';
  } else {
    for (const Solved& level : solved) out << Line(level);
  }
  return everySolved ? 0 : 1;
}

}  // namespace tl
