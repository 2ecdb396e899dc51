#include "content/board_content.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/overlay_library.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// The stored board is the hexagon of radius 6 cut to seven columns, less these six end cells of
// the three middle columns, as (q, r).
constexpr std::array<std::pair<int32_t, int32_t>, 6> kTrimmedCells{
    {{-1, -5}, {-1, 6}, {0, -6}, {0, 6}, {1, -6}, {1, 5}}};
constexpr int32_t kBuildSize = 6;

bool IsTrimmed(const HexTile& tile) {
  return std::find(kTrimmedCells.begin(), kTrimmedCells.end(), std::pair{tile.qC, tile.rC}) !=
         kTrimmedCells.end();
}

Object& BuildCrossTemplate(Scene& scene, Object& parent) {
  Object& cross = scene.Create("Cross", &parent);
  Object& picture = scene.Create("Sprite", &cross);
  picture.localPosition.y = 0.6f;
  auto& display = picture.Add<SpriteDisplay>();
  display.sprite = Sprite{"cross"};
  display.size = glm::vec2(1.2f);
  display.order = 2;
  return cross;
}

// Builds the cells on a throw-away board and moves the kept ones, in build order, under `board`.
// The real board record therefore never builds and keeps an empty dictionary.
void MakeCells(Scene& scene, Object& board, const HexGrid& settings, Object& tileTemplate) {
  Object& bench = scene.Create("Board Workbench");
  auto& builder = bench.Add<HexGrid>();
  builder.mapShape = MapShape::Hexagon;
  builder.mapWidth = kBuildSize;
  builder.mapHeight = kBuildSize;
  builder.hexOrientation = settings.hexOrientation;
  builder.hexRadius = settings.hexRadius;
  builder.hexMaterial = settings.hexMaterial;
  builder.addColliders = settings.addColliders;
  builder.drawOutlines = settings.drawOutlines;
  builder.lineMaterial = settings.lineMaterial;
  // A build removes its template, so it works from a copy and the real template stays.
  Object& buildCopy = scene.Copy(tileTemplate, tileTemplate.parent());
  builder.tileObject = Ref<Object>(&buildCopy);
  builder.GenerateGrid();
  scene.RemoveNow(buildCopy);

  std::vector<Object*> kept;
  for (const auto& child : bench.children())
    if (const HexTile* tile = child->Get<HexTile>(); tile && !IsTrimmed(*tile))
      kept.push_back(child.get());
  for (Object* cell : kept) cell->SetParent(board, true);
  scene.RemoveNow(bench);
}

}  // namespace

Object& BuildTileTemplate(Scene& scene, Object& parent) {
  Object& tile = scene.Create("Tile", &parent);
  auto& record = tile.Add<HexTile>();
  record.outlineSprite = Sprite{"cell_outline"};
  record.filledSprite = Sprite{"cell_filled"};
  // The picture floats just above the sea so it is drawn over it.
  Object& picture = scene.Create("Sprite", &tile);
  picture.localPosition.y = 0.02f;
  auto& display = picture.Add<SpriteDisplay>();
  display.sprite = record.outlineSprite;
  display.size = glm::vec2(2.0f, kSqrt3);
  display.order = 1;
  return tile;
}

HexGrid& MakeBoard(Scene& scene) {
  Object& library = scene.Create("Board Library");
  library.Hide();
  Object& tileTemplate = BuildTileTemplate(scene, library);
  Object& cross = BuildCrossTemplate(scene, library);
  Object& rivers = scene.Create("River Objects", &library);
  Object& roads = scene.Create("Paths Objects", &library);

  Object& board = scene.Create("Board");
  auto& grid = board.Add<HexGrid>();
  grid.hexOrientation = HexOrientation::Flat;
  grid.hexRadius = 1.0f;
  grid.hexMaterial = Material{"board_sea", glm::vec4(0.16f, 0.45f, 0.62f, 1.0f)};
  grid.lineMaterial = Material{"cell_line", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)};
  grid.tileObject = Ref<Object>(&tileTemplate);
  grid.riverObjects = Ref<Object>(&rivers);
  grid.pathsObjects = Ref<Object>(&roads);
  grid.helpers = Ref<Object>(&scene.Create("Helpers", &board));
  grid.crossObject = Ref<Object>(&cross);
  return grid;
}

Object& BuildStoredBoard(Scene& scene) {
  HexGrid& grid = MakeBoard(scene);
  Object& board = grid.object();
  MakeCells(scene, board, grid, *grid.tileObject);
  BuildOverlayLibraries(scene, grid);
  // The cells come first: the marker container moves behind them.
  grid.helpers->SetParent(board);
  return board;
}

std::vector<CellRecord> DescribeCells(const HexGrid& board, size_t count) {
  std::vector<CellRecord> cells;
  const Object& object = board.object();
  for (size_t i = 0; i < object.ChildCount() && cells.size() < count; ++i) {
    const Object& child = object.ChildAt(i);
    const HexTile* tile = child.Get<HexTile>();
    if (!tile) continue;
    cells.push_back(
        CellRecord{i, child.name(), tile->index, tile->qC, tile->rC, child.WorldPosition()});
  }
  return cells;
}

}  // namespace tl
