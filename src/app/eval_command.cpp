#include "app/eval_command.h"

#include "app/arguments.h"
#include "app/board_input.h"
#include "app/board_report.h"
#include "content/game_screen.h"
#include "engine/scene.h"
#include "session/main_activity.h"

namespace tl {

namespace {

// One frame runs the start handlers: the level start, its placing and its evaluation pass.
constexpr float kFirstFrame = 1.0f / 60.0f;

}  // namespace

int RunEval(std::span<const std::string> args, std::istream& in, std::ostream& out) {
  Arguments flags(args, {}, {});
  const BoardInput input = ReadBoardInput(in);

  Scene scene;
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  MainActivity* level = scene.FindSingle<MainActivity>();
  level->customLevel = LevelData{input.cells, input.requirements};
  scene.Frame(kFirstFrame);

  JsonWriter json;
  json.BeginObject();
  WriteBoardState(scene, json);
  json.EndObject();
  out << json.str() << '\n';
  return 0;
}

}  // namespace tl
