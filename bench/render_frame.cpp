// Frame cost of the renderer on a full board: 73 islands of about 60 small meshes each, with cell
// sprites and outlines and an interface, drawn offscreen (software rendering where there is no
// GPU). One iteration draws one frame and waits for it to finish.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "content/shapes.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "platform/desktop/offscreen.h"
#include "render/renderer.h"

namespace tl {
namespace {

// The board and its pieces come to 4,458 objects: 73 cells of 61 objects each (tile, island, top
// and 58 pieces), plus the camera, the board, the canvas, the title and the counter. Of these, 73
// × 60 = 4,380 show a mesh, yet they share just six meshes.
constexpr int kIslands = 73;
constexpr int kPiecesPerIsland = 58;

// The pieces islands are made of, shared by every island as the game's templates are.
struct Pieces {
  std::shared_ptr<const Mesh> base =
      shapes::Share(shapes::HexPrism(0.95f, 0.35f, glm::vec4(0.93f, 0.85f, 0.62f, 1.0f)), "base");
  std::shared_ptr<const Mesh> top =
      shapes::Share(shapes::HexPrism(0.85f, 0.08f, glm::vec4(0.45f, 0.75f, 0.35f, 1.0f)), "top");
  // BuildBoard picks from this list with a two-bit mask, so it must hold exactly four entries: a
  // fifth would never be chosen, and with three the index could run past the end.
  std::vector<std::shared_ptr<const Mesh>> decoration{
      shapes::Share(shapes::Cone(glm::vec3(0.0f), 0.08f, 0.25f, 6, glm::vec4(0.2f, 0.5f, 0.25f, 1)),
                    "tree"),
      shapes::Share(shapes::Box(glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(0.1f),
                                glm::vec4(0.9f, 0.9f, 0.85f, 1)),
                    "house"),
      shapes::Share(shapes::Cone(glm::vec3(0.0f), 0.07f, 0.1f, 4, glm::vec4(0.8f, 0.25f, 0.2f, 1)),
                    "roof"),
      shapes::Share(
          shapes::Cylinder(glm::vec3(0.0f), 0.05f, 0.08f, 5, glm::vec4(0.5f, 0.5f, 0.5f, 1)),
          "rock"),
  };
};

// Axial coordinates of the 73 cells nearest the centre of a hexagon of radius 5.
std::vector<glm::ivec2> BoardCells() {
  std::vector<glm::ivec2> cells;
  // The limits on r keep |q + r| within 5 as well, which cuts the square of coordinates down to a
  // hexagon of 91 cells. For q = -5, r runs from 0 to 5.
  for (int q = -5; q <= 5; ++q)
    for (int r = std::max(-5, -q - 5); r <= std::min(5, -q + 5); ++r) cells.emplace_back(q, r);
  // This is twice the hexagonal distance, which serves equally well for ordering.
  auto distance = [](glm::ivec2 c) { return std::abs(c.x) + std::abs(c.y) + std::abs(c.x + c.y); };
  // The sort must be stable because the cut to 73 falls inside the outermost ring: the inner rings
  // hold 61 cells, and the last 12 places go to ring cells in the order they were generated, so
  // the board is the same on every run.
  std::stable_sort(cells.begin(), cells.end(),
                   [&](glm::ivec2 a, glm::ivec2 b) { return distance(a) < distance(b); });
  cells.resize(kIslands);
  return cells;
}

void BuildBoard(Scene& scene, const Pieces& pieces) {
  Object& cameraObject = scene.Create("Camera");
  cameraObject.localRotation = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));
  // Turning the offset by the camera's own rotation puts it 40 units out along its local Z axis,
  // at about (0, 34.6, 20), so that axis still passes through the board's centre.
  cameraObject.localPosition = cameraObject.localRotation * glm::vec3(0.0f, 0.0f, 40.0f);
  Camera& camera = cameraObject.Add<Camera>();
  camera.size = 11.0f;

  Object& board = scene.Create("Board");
  uint32_t seed = 1;
  for (const glm::ivec2& cell : BoardCells()) {
    // Axial to flat-topped hexagons of circumradius 1: cell (1, 0) lands at x = 1.5, z = 0.87,
    // which is √3 from the centre, as for every pair of neighbours.
    glm::vec3 centre(1.5f * cell.x, 0.0f, std::sqrt(3.0f) * (cell.y + 0.5f * cell.x));
    Object& tile = scene.Create("Tile", &board);
    tile.localPosition = centre;
    auto& outline = tile.Add<SpriteDisplay>();
    outline.sprite = Sprite{"cell_outline"};
    outline.size = glm::vec2(2.0f, std::sqrt(3.0f));
    auto& line = tile.Add<LineDisplay>();
    line.worldSpace = false;
    // Seven points for six corners: the last, at 360 degrees, repeats the first and closes the
    // outline.
    for (int k = 0; k <= 6; ++k) {
      float a = glm::radians(60.0f * k);
      line.points.emplace_back(std::cos(a), 0.01f, std::sin(a));
    }
    line.startWidth = line.endWidth = 0.03f;

    Object& island = scene.Create("Island", &board);
    island.localPosition = centre;
    island.Add<MeshDisplay>().mesh = pieces.base;
    Object& top = scene.Create("Top", &island);
    top.localPosition.y = 0.35f;
    top.Add<MeshDisplay>().mesh = pieces.top;
    for (int p = 0; p < kPiecesPerIsland; ++p) {
      // A fixed-seed generator that wraps at 32 bits, so every run scatters the same pieces, while
      // the seed carried on between islands varies them. The first step gives 1103527590: angle 14
      // degrees, radius 0.15 + 0.6 × 0.74 = 0.594, and decoration 3, the rock. The shifts skip the
      // lowest bits, which repeat with short periods.
      seed = seed * 1103515245U + 12345U;
      float angle = static_cast<float>((seed >> 8) % 360) * 0.01745f;
      float radius = 0.15f + 0.6f * static_cast<float>((seed >> 4) % 100) / 100.0f;
      Object& piece = scene.Create("Piece", &top);
      piece.localPosition = glm::vec3(radius * std::cos(angle), 0.08f, radius * std::sin(angle));
      piece.Add<MeshDisplay>().mesh = pieces.decoration[(seed >> 12) & 3];
    }
  }

  Object& canvas = scene.Create("Canvas");
  canvas.Add<UiCanvas>();
  Object& title = scene.Create("Title", &canvas);
  auto& rect = title.Add<UiRect>();
  rect.anchor = rect.pivot = glm::vec2(0.5f, 0.0f);
  rect.size = glm::vec2(700.0f, 100.0f);
  title.Add<UiPanel>();
  title.Add<UiText>().text = "Level 12";
  Object& counter = scene.Create("Counter");
  counter.localPosition = glm::vec3(0.0f, 1.0f, 9.0f);
  counter.Add<Text3D>().text = "3";
}

// Members are built in declaration order before the constructor body runs, so the pieces and the
// scene exist when the board is made. The scene is stepped once here and never in the timed loop,
// which therefore measures drawing an unchanging scene.
struct Fixture {
  Fixture() {
    BuildBoard(scene, pieces);
    scene.Frame(1.0f / 60.0f);
  }
  Pieces pieces;
  Scene scene;
  OffscreenRenderer offscreen;
};

// Needs two benchmark arguments, width then height. Building the scene and the first draw stay
// outside the timed loop, so their one-off costs are not counted.
void Frames(benchmark::State& state, bool readBack) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Fixture fixture;
  fixture.scene.SetScreenSize(glm::vec2(size));
  fixture.offscreen.Draw(fixture.scene, size);  // uploads meshes and bakes text once
  for (auto _ : state) {
    if (readBack)
      benchmark::DoNotOptimize(fixture.offscreen.RenderToImage(fixture.scene, size));
    else
      fixture.offscreen.Draw(fixture.scene, size);
  }
  const RenderStats& stats = fixture.offscreen.renderer().stats();
  state.counters["objects"] = static_cast<double>(fixture.scene.ObjectCount());
  state.counters["meshes"] = stats.meshes;
  state.counters["meshCalls"] = stats.meshDrawCalls;
  state.counters["quadCalls"] = stats.quadDrawCalls;
  // A rate counter is divided by the elapsed time: 120 iterations in 2 seconds show as 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(fixture.offscreen.context().description());
}

void BM_RenderFrame(benchmark::State& state) {
  Frames(state, false);
}
void BM_RenderFrameAndReadBack(benchmark::State& state) {
  Frames(state, true);
}

// The portrait size has 2.25 times the pixels of the landscape one for the same scene, which helps
// tell per-pixel cost from per-object cost. Real time is used because waiting for a GPU takes
// little processor time and would otherwise hardly count.
BENCHMARK(BM_RenderFrame)
    ->Args({1280, 720})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderFrameAndReadBack)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tl
