// Start to first frame in each kind of language: the game screen built and its first frame
// drawn offscreen by a fresh renderer, with no catalog (English), a catalog of a language the
// interface font draws (German) and one that needs the Japanese font (Japanese).
#include <string>

#include <benchmark/benchmark.h>

#include "content/game_start.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "platform/desktop/offscreen.h"

namespace tl {
namespace {

constexpr glm::ivec2 kPhone{540, 960};

void StartToFirstFrame(benchmark::State& state, const std::string& language) {
  for (auto _ : state) {
    OffscreenRenderer offscreen;
    Scene scene;
    scene.SetScreenSize(glm::vec2(kPhone));
    GameStart start;
    start.level = StoredLevel(0);
    start.localeFolder = TIDELANDS_LOCALE_DIR;
    start.language = language;
    StartGame(scene, start);
    scene.Frame(1.0f / 60.0f);
    offscreen.Draw(scene, kPhone);
    benchmark::DoNotOptimize(scene.time());
  }
  UseCatalog(nullptr, "en");
}

BENCHMARK_CAPTURE(StartToFirstFrame, English, std::string("en"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, German, std::string("de"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, Japanese, std::string("ja"))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
