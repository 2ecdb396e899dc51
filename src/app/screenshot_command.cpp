#include "app/screenshot_command.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/level_choice.h"
#include "app/message_line.h"
#include "app/move_script.h"
#include "app/output_target.h"
#include "app/play_session.h"
#include "app/size_argument.h"
#include "engine/scene.h"
#include "platform/desktop/offscreen.h"
#include "render/png_file.h"
#include "session/game_menus.h"

namespace tl {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// By default the picture is taken once the intro camera has eased in.
constexpr float kDefaultTime = 4.0f;
constexpr float kMaxTime = 600.0f;

float ParseTime(const std::string& text) {
  double seconds = -1.0;
  try {
    if (IsDecimalNumber(text, true)) seconds = std::stod(text);
  } catch (const std::out_of_range&) {
    // Too many digits to hold as a number: refused like any other time out of range.
  }
  if (seconds < 0.0 || seconds > kMaxTime) {
    throw UsageError("--time must be a number of seconds from 0 to 600, not " + Quoted(text));
  }
  return static_cast<float>(seconds);
}

// The one move of `--hold`, if given.
std::optional<rules::Move> ParseHold(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<rules::Move> moves = ParseMoves(*text);
  if (moves.size() != 1) throw UsageError("--hold takes one move FROM>TO, not " + Quoted(*text));
  return moves.front();
}

// Opens the menu `name` of `--menu` through the menus' own controls.
void OpenMenu(Scene& scene, const std::string& name) {
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus) throw UsageError("--menu: the screen has no menus");
  if (name == "pause")
    menus->OpenPause();
  else if (name == "levels")
    menus->OpenLevelSelect();
  else if (name == "settings")
    menus->OpenSettings();
  else
    throw UsageError("--menu must be pause, levels or settings, not " + Quoted(name));
}

}  // namespace

int RunScreenshot(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Arguments flags(
      args, {"level", "code", "out", "size", "time", "moves", "hold", "menu", "data-dir"}, {});
  const LevelChoice choice = ChooseLevel(flags, "screenshot");
  const std::optional<std::filesystem::path> outPath = flags.Path("out");
  if (!outPath) throw UsageError("--out is required");
  const glm::ivec2 size = ParseSize(flags.Value("size").value_or("1080x1920"));
  const float seconds = flags.Value("time") ? ParseTime(*flags.Value("time")) : kDefaultTime;
  const std::vector<rules::Move> moves = ParseMoves(flags.Value("moves").value_or(""));
  const std::optional<rules::Move> hold = ParseHold(flags.Value("hold"));
  const std::optional<std::string> menu = flags.Value("menu");
  if (menu && *menu != "pause" && *menu != "levels" && *menu != "settings")
    throw UsageError("--menu must be pause, levels or settings, not " + Quoted(*menu));
  const std::optional<std::filesystem::path> dataDir = flags.Path("data-dir");
  // Checked before the game is played and drawn, which can take many seconds.
  const OutputTarget target = CheckOutputTarget(*outPath, "--out");

  OffscreenRenderer renderer;
  // A data folder is only read: the picture shows its progress and settings, and writes nothing.
  PlaySession session(choice, dataDir, &err);
  Scene& scene = session.scene();
  scene.SetScreenSize(size);
  session.Play(moves);
  if (session.LevelEnded()) session.FinishLevelEnd();
  if (hold) {
    // The drag ends on the picture's frame, so the intro and the tutorial have had their time.
    const DragTiming timing;
    const float drag = static_cast<float>(timing.dragFrames + 2) * timing.frame;
    while (scene.time() + drag + kFrame * 0.5f < seconds) scene.Frame(kFrame);
    if (std::optional<std::string> why = PlayMove(session.screen(), *hold, timing, false))
      throw UsageError("--hold " + rules::MoveText(*hold) + ": " + *why);
  }
  while (scene.time() + kFrame * 0.5f < seconds) scene.Frame(kFrame);
  if (menu) {
    OpenMenu(scene, *menu);
    // One frame lays the menu out; game time is held while it is open.
    scene.Frame(kFrame);
  }

  std::string error;
  if (target.standardOutput) {
    std::vector<unsigned char> bytes;
    if (!EncodePng(renderer.RenderToImage(scene, size), &bytes, &error)) {
      err << "tidelands: " << OneLine(error) << '\n';
      return 1;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      err << "tidelands: cannot write the picture to standard output\n";
      return 1;
    }
    return 0;
  }
  if (!renderer.RenderToPng(scene, size, target.file.string(), &error)) {
    err << "tidelands: " << OneLine(error) << '\n';
    return 1;
  }
  out << "wrote " << OneLine(outPath->string()) << " (" << size.x << "x" << size.y << ", "
      << choice.label << ", " << seconds << " s)\n";
  return 0;
}

}  // namespace tl
