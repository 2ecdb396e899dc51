#include "board/hex_grid.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/collider.h"
#include "engine/display.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

namespace {

// The number in the last two characters of a river mesh's name, or nothing when they are not two
// decimal digits.
std::optional<size_t> MeshNumber(std::string_view name) {
  // Without this check, size() - 2 would wrap around for shorter names.
  if (name.size() < 2) return std::nullopt;
  const char tens = name[name.size() - 2];
  const char ones = name.back();
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
  // A name ending in "07" gives 0 * 10 + 7 = 7.
  return static_cast<size_t>(tens - '0') * 10 + static_cast<size_t>(ones - '0');
}

// The display an overlay shows its mesh with: on the overlay itself or the first below it.
MeshDisplay* OverlayDisplay(const Object& overlay) {
  return overlay.GetInChild<MeshDisplay>(true);
}

}  // namespace

void HexGrid::Log(std::string_view line) const {
  scene().log().Write(std::string(line));
}

void HexGrid::GenerateGrid() {
  ClearGrid();
  // This has to come before the shape is generated, because each cell's collider is handed the
  // mesh as it stands at that moment.
  GetMesh();
  switch (mapShape) {
    case MapShape::Rectangle:
      GenRectShape();
      break;
    case MapShape::Hexagon:
      GenHexShape();
      break;
    case MapShape::Parrallelogram:
      GenParrallShape();
      break;
    case MapShape::Triangle:
      GenTriShape();
      break;
  }
  // The template can go only after the generator has run, since every cell is copied from it.
  if (tileObject) scene().Remove(*tileObject);
}

void HexGrid::ClearGrid() {
  Log("Clearing grid...");
  hexTiles = {};
  // The map stays unchanged during the loop and is emptied afterwards, so removing objects does
  // not disturb the iteration.
  for (const auto& [key, tile] : grid)
    if (tile) scene().RemoveNow(tile->object());
  grid.clear();
}

void HexGrid::GetMesh() {
  hexMesh.reset();
  GetHexMesh(hexRadius, hexOrientation, hexMesh);
}

void HexGrid::GeneratePathObjects() {
  if (!riverObjects) return;
  // The walk works on the children as they stand now, so roads added to a library that shares
  // the container are not visited again.
  const std::vector<std::shared_ptr<Object>> overlays = riverObjects->children();
  for (const auto& overlay : overlays) {
    const std::string where = "river overlay '" + overlay->name() + "'";
    const MeshDisplay* display = OverlayDisplay(*overlay);
    if (!display || !display->mesh) throw OverlayLibraryError(where + " shows no mesh");
    // Displays share their mesh, so the name read here is the mesh's own, without a copy suffix.
    const std::string& meshName = display->mesh->name;
    const std::optional<size_t> number = MeshNumber(meshName);
    if (!number)
      throw OverlayLibraryError(where + ": mesh '" + meshName + "' does not end in two digits");
    // Mesh numbers count from 1, so "00" is refused. With 12 road meshes, number 12 uses entry 11
    // and number 13 throws, which keeps the index below in range.
    if (*number < 1 || *number > pathMeshes.size()) {
      throw OverlayLibraryError(where + ": mesh '" + meshName + "' is number " +
                                std::to_string(*number) + ", the board has road meshes 1 to " +
                                std::to_string(pathMeshes.size()));
    }
    // The check sits inside the loop, so a missing road library is an error only once an overlay
    // with a usable number needs it.
    if (!pathsObjects) throw OverlayLibraryError(where + ": the board has no road library");
    Object& road = scene().Copy(*overlay, pathsObjects.get());
    road.SetName(overlay->name());
    OverlayDisplay(road)->mesh = pathMeshes[*number - 1];
  }
}

// The loops run on 64-bit counters so that sizes near the 32-bit limit cannot overflow them.

void HexGrid::GenHexShape() {
  Log("Generating hexagonal shaped grid...");
  const int64_t n = std::max(mapWidth, mapHeight);
  // Only the seven columns -3..3 get cells, so the columns outside them are not visited.
  for (int64_t q = std::max<int64_t>(-n, -3); q <= std::min<int64_t>(n, 3); ++q) {
    // The bounds keep q, r and q + r all within -n..n, which gives the hexagon its outline. For n
    // = 2 and q = 1, r runs from max(-2, -3) = -2 to min(2, 1) = 1, four cells.
    for (int64_t r = std::max(-n, -q - n); r <= std::min(n, n - q); ++r) {
      // The other generators leave qC and rC as they were copied from the template.
      if (HexTile* tile = AddCell(static_cast<int32_t>(q), static_cast<int32_t>(r))) {
        tile->qC = static_cast<int32_t>(q);
        tile->rC = static_cast<int32_t>(r);
      }
    }
  }
}

void HexGrid::GenRectShape() {
  Log("Generating rectangular shaped grid...");
  const int64_t w = mapWidth;
  const int64_t h = mapHeight;
  // Axial columns slant, so each column's start moves back by q / 2 to keep the board's edge
  // level. With h = 3, column 3 runs r from -1 to 1, still three cells. Pointy cells get the same
  // treatment by rows.
  if (hexOrientation == HexOrientation::Flat) {
    for (int64_t q = 0; q < w; ++q)
      for (int64_t r = -(q / 2); r < h - q / 2; ++r)
        AddCell(static_cast<int32_t>(q), static_cast<int32_t>(r));
  } else {
    for (int64_t r = 0; r < h; ++r)
      for (int64_t q = -(r / 2); q < w - r / 2; ++q)
        AddCell(static_cast<int32_t>(q), static_cast<int32_t>(r));
  }
}

void HexGrid::GenParrallShape() {
  Log("Generating parrellelogram shaped grid...");
  // Both ends are included, unlike in the rectangle: width 2 and height 2 make 3 * 3 = 9 cells.
  for (int64_t q = 0; q <= mapWidth; ++q)
    for (int64_t r = 0; r <= mapHeight; ++r)
      AddCell(static_cast<int32_t>(q), static_cast<int32_t>(r));
}

void HexGrid::GenTriShape() {
  Log("Generating triangular shaped grid...");
  const int64_t n = std::max(mapWidth, mapHeight);
  // Each column is one cell shorter than the one before: n = 2 gives 3 + 2 + 1 = 6 cells.
  for (int64_t q = 0; q <= n; ++q)
    for (int64_t r = 0; r <= n - q; ++r) AddCell(static_cast<int32_t>(q), static_cast<int32_t>(r));
}

HexTile* HexGrid::AddCell(int32_t q, int32_t r) {
  HexTile* tile = CreateHexGO(CellCentre(q, r, hexRadius, hexOrientation), q, r);
  if (!tile) return nullptr;
  // Here r is stored as y and z is derived, so the three-value constructor is needed; the
  // two-value one would take r as z. For q = 2 and r = -1 the key is "[2,-1,-1]".
  tile->index = CubeIndex(q, r, WrapSub(WrapSub(0, q), r));
  grid[tile->index.ToString()] = Ref<HexTile>(tile);
  return tile;
}

HexTile* HexGrid::CreateHexGO(const glm::vec3& position, int32_t q, int32_t r) {
  // A missing template (already removed by an earlier build) or one without a cell record
  // makes no cell.
  if (!tileObject || !tileObject->Get<HexTile>()) return nullptr;
  Object& cell = scene().Copy(*tileObject, &object());
  cell.SetName(std::to_string(q) + "," + std::to_string(r));
  Collider* collider = addColliders ? &cell.Add<Collider>() : nullptr;
  LineDisplay* line = drawOutlines ? &cell.Add<LineDisplay>() : nullptr;
  // The position must be set before the outline below is computed, because the line's points are
  // world coordinates taken from it.
  cell.SetWorldPosition(position);
  HexTile* tile = cell.Get<HexTile>();
  if (collider) {
    collider->shape = Collider::Shape::Mesh;
    collider->mesh = hexMesh;
  }
  if (line) {
    line->useLightProbes = false;
    line->receiveShadows = false;
    line->startWidth = 0.1f;
    line->endWidth = 0.1f;
    line->startColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    line->endColour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    line->material = lineMaterial;
    line->worldSpace = true;
    const auto outline = OutlinePoints(cell.WorldPosition(), hexRadius, hexOrientation);
    line->points.assign(outline.begin(), outline.end());
  }
  return tile;
}

HexTile* HexGrid::TileAt(const CubeIndex& index) const {
  auto found = grid.find(index.ToString());
  return found == grid.end() ? nullptr : found->second.get();
}

HexTile* HexGrid::TileAt(int32_t x, int32_t y, int32_t z) const {
  return TileAt(CubeIndex(x, y, z));
}

// For example, (1, 0) looks up "[1,-1,0]".
HexTile* HexGrid::TileAt(int32_t x, int32_t z) const {
  return TileAt(CubeIndex(x, z));
}

std::vector<HexTile*> HexGrid::Neighbours(const HexTile* tile) const {
  std::vector<HexTile*> found;
  if (!tile) return found;
  // Directions that lead off the board are skipped, so a cell at the edge returns fewer than six
  // entries.
  for (const CubeIndex& direction : directions)
    if (HexTile* next = TileAt(tile->index + direction)) found.push_back(next);
  return found;
}

// The index must itself belong to a built cell; otherwise TileAt gives null and the result is
// empty, even if cells exist beside it.
std::vector<HexTile*> HexGrid::Neighbours(const CubeIndex& index) const {
  return Neighbours(TileAt(index));
}

std::vector<HexTile*> HexGrid::Neighbours(int32_t x, int32_t y, int32_t z) const {
  return Neighbours(TileAt(x, y, z));
}

std::vector<HexTile*> HexGrid::Neighbours(int32_t x, int32_t z) const {
  return Neighbours(TileAt(x, z));
}

std::vector<HexTile*> HexGrid::TilesInRange(const HexTile* center, int32_t range) const {
  std::vector<HexTile*> found;
  if (!center) return found;
  // Widening first keeps -n defined for the lowest 32-bit range.
  const int64_t n = range;
  for (int64_t dx = -n; dx <= n; ++dx) {
    // These bounds keep the z offset within the range too. Range 1 visits 2 + 3 + 2 = 7 offsets,
    // the centre among them. Every offset costs a lookup, so the work grows with the square of the
    // range, however small the board is.
    for (int64_t dy = std::max(-n, -dx - n); dy <= std::min(n, n - dx); ++dy) {
      const CubeIndex offset(static_cast<int32_t>(dx), static_cast<int32_t>(dy),
                             static_cast<int32_t>(-dx - dy));
      if (HexTile* tile = TileAt(center->index + offset)) found.push_back(tile);
    }
  }
  return found;
}

std::vector<HexTile*> HexGrid::TilesInRange(const CubeIndex& index, int32_t range) const {
  return TilesInRange(TileAt(index), range);
}

std::vector<HexTile*> HexGrid::TilesInRange(int32_t x, int32_t y, int32_t z, int32_t range) const {
  return TilesInRange(TileAt(x, y, z), range);
}

std::vector<HexTile*> HexGrid::TilesInRange(int32_t x, int32_t z, int32_t range) const {
  return TilesInRange(TileAt(x, z), range);
}

int32_t HexGrid::Distance(const CubeIndex& a, const CubeIndex& b) {
  // The differences are taken in 64 bits so that they cannot overflow. From (0,0,0) to (2,-1,-1)
  // the sum is 2 + 1 + 1 = 4, which is two steps.
  const int64_t sum = std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y) +
                      std::llabs(int64_t{a.z} - b.z);
  return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

int32_t HexGrid::Distance(const HexTile& a, const HexTile& b) {
  return Distance(a.index, b.index);
}

}  // namespace tl
