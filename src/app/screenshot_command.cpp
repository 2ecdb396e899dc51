#include "app/screenshot_command.h"

#include <cmath>

#include "app/arguments.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/scene.h"
#include "platform/desktop/offscreen.h"

namespace tl {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// By default the picture is taken once the intro camera has eased in.
constexpr float kDefaultTime = 4.0f;
constexpr float kMaxTime = 600.0f;
constexpr int kMaxSide = 8192;

glm::ivec2 ParseSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos)
    throw UsageError("--size must look like 1080x1920, not '" + text + "'");
  return {ParseInteger(text.substr(0, x), 16, kMaxSide, "--size width"),
          ParseInteger(text.substr(x + 1), 16, kMaxSide, "--size height")};
}

float ParseTime(const std::string& text) {
  size_t used = 0;
  float seconds = -1.0f;
  try {
    seconds = std::stof(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(seconds) || seconds < 0.0f || seconds > kMaxTime) {
    throw UsageError("--time must be a number of seconds from 0 to 600, not '" + text + "'");
  }
  return seconds;
}

}  // namespace

int RunScreenshot(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Arguments flags(args, {"level", "out", "size", "time", "moves"}, {});
  const int level = ParseInteger(flags.Required("level"), 0, 49, "--level");
  const std::string path = flags.Required("out");
  const glm::ivec2 size = ParseSize(flags.Value("size").value_or("1080x1920"));
  const float seconds = flags.Value("time") ? ParseTime(*flags.Value("time")) : kDefaultTime;
  const std::vector<Move> moves = ParseMoves(flags.Value("moves").value_or(""));

  OffscreenRenderer renderer;
  PlaySession session(level);
  Scene& scene = session.scene();
  scene.SetScreenSize(size);
  session.Play(moves);
  if (session.LevelEnded()) session.FinishLevelEnd();
  while (scene.time() + kFrame * 0.5f < seconds) scene.Frame(kFrame);

  std::string error;
  if (!renderer.RenderToPng(scene, size, path, &error)) {
    err << "tidelands: " << error << '\n';
    return 1;
  }
  out << "wrote " << path << " (" << size.x << "x" << size.y << ", level " << level << ", "
      << seconds << " s)\n";
  return 0;
}

}  // namespace tl
