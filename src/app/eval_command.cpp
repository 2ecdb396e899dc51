#include "app/eval_command.h"

#include "app/arguments.h"
#include "app/board_input.h"
#include "app/board_report.h"
#include "content/game_start.h"
#include "engine/scene.h"

namespace tl {

namespace {

// One frame runs the start handlers: the level start, its placing and its evaluation pass.
constexpr float kFirstFrame = 1.0f / 60.0f;

}  // namespace

int RunEval(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  Arguments flags(args, {}, {});
  const BoardInput input = ReadBoardInput(in);

  Scene scene;
  GameStart start;
  start.board = LevelData{input.cells, input.requirements};
  StartGame(scene, start);
  scene.Frame(kFirstFrame);

  JsonWriter json;
  json.BeginObject();
  WriteBoardState(scene, json);
  json.EndObject();
  out << json.str() << '\n';
  return 0;
}

}  // namespace tl
