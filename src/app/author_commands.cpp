/*
 * Runs the level author's board tools: the first argument picks the tool, and the rest are its
 * flags. Each tool reads its flags, builds a scene of its own and has the board code fill it. It
 * then flattens the result into plain records, cells or roads, and hands them to a printer.
 * Printers see only those records and pick text or JSON by the `--json` switch. Bad arguments
 * leave as a UsageError, so a tool that returns gives 0.
 */
#include "app/author_commands.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/arguments.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/board_content.h"
#include "content/overlay_library.h"
#include "engine/display.h"
#include "engine/json.h"
#include "engine/message_text.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

namespace {

// Largest board side the grid tool builds; beyond it a rectangle runs into millions of cells.
constexpr int kMaxGridSide = 500;

// Writes one line per cell in the order given, with no heading or count, so an empty list prints
// nothing.
void PrintText(const std::vector<CellRecord>& cells, std::ostream& out) {
  for (const CellRecord& cell : cells) {
    const std::string position = "(" + FormatFloat(cell.position.x) + ", " +
                                 FormatFloat(cell.position.y) + ", " +
                                 FormatFloat(cell.position.z) + ")";
    out << cell.name << "  index " << cell.index.ToString() << "  qC " << cell.qC << "  rC "
        << cell.rC << "  position " << position << '\n';
  }
}

// Collects the whole document in the writer and sends it to `out` in one go, as a single line. An
// empty list still gives an object with an empty `cells` array.
void PrintJson(const std::vector<CellRecord>& cells, std::ostream& out) {
  JsonWriter json;
  json.BeginObject().Key("cells").BeginArray();
  for (const CellRecord& cell : cells) {
    json.BeginObject().Key("name").String(cell.name);
    // The array opened here is closed by the EndArray that starts the next statement, so the two
    // lines have to stay together.
    json.Key("index").BeginArray().Int(cell.index.x).Int(cell.index.y).Int(cell.index.z);
    json.EndArray().Key("qC").Int(cell.qC).Key("rC").Int(cell.rC).Key("position").BeginArray();
    json.Float(cell.position.x).Float(cell.position.y).Float(cell.position.z).EndArray();
    json.EndObject();
  }
  json.EndArray().EndObject();
  out << json.str() << '\n';
}

void Print(const std::vector<CellRecord>& cells, bool asJson, std::ostream& out) {
  if (asJson) {
    PrintJson(cells, out);
  } else {
    PrintText(cells, out);
  }
}

// Any name not matched falls through to Triangle, so the caller must have checked the name first;
// AuthorGrid does so with Choice.
MapShape ShapeFromName(const std::string& name) {
  if (name == "hexagon") return MapShape::Hexagon;
  if (name == "rectangle") return MapShape::Rectangle;
  if (name == "parallelogram") return MapShape::Parrallelogram;
  return MapShape::Triangle;
}

int AuthorGrid(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"shape", "width", "height", "orientation"}, {"json"});
  // The fallback argument is evaluated before Choice runs, so a missing `--shape` ends in the
  // UsageError from Required instead of a default shape.
  const std::string shape = flags.Choice(
      "shape", {"hexagon", "rectangle", "parallelogram", "triangle"}, flags.Required("shape"));
  // A rectangle's sides count its cells; the other shapes count from a first cell, so 0 is one.
  const int smallest = shape == "rectangle" ? 1 : 0;
  const int width = ParseInteger(flags.Required("width"), smallest, kMaxGridSide, "--width");
  const int height = ParseInteger(flags.Required("height"), smallest, kMaxGridSide, "--height");
  const std::string orientation = flags.Choice("orientation", {"flat", "pointy"}, "flat");

  Scene scene;
  HexGrid& grid = MakeBoard(scene);
  // GenerateGrid takes no arguments, so shape, sides and orientation must be set on the grid
  // before it is called.
  grid.mapShape = ShapeFromName(shape);
  grid.mapWidth = width;
  grid.mapHeight = height;
  // Choice lets through only the two names, so whatever is not `flat` is `pointy`.
  grid.hexOrientation = orientation == "flat" ? HexOrientation::Flat : HexOrientation::Pointy;
  grid.GenerateGrid();
  Print(DescribeCells(grid, SIZE_MAX), flags.Has("json"), out);
  return 0;
}

int AuthorBoard(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {}, {"json"});
  Scene scene;
  Print(DescribeCells(*BuildStoredBoard(scene).Get<HexGrid>()), flags.Has("json"), out);
  return 0;
}

// One road overlay as the roads tool prints it.
struct RoadRecord {
  std::string name;
  std::string mesh;
  // Turn about the vertical axis relative to the library, in degrees from 0 up to 360.
  float yaw = 0.0f;
};

// Finds the turn from where the rotation carries the x axis. A quarter turn gives (0, 0, -1),
// atan2(-1, 0) is -90 and the negation makes it 90.
float Yaw(const glm::quat& rotation) {
  // A turn by θ about +y carries +x to (cos θ, 0, -sin θ).
  const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  float degrees = -glm::degrees(std::atan2(x.z, x.x));
  // Rounded to a thousandth so that sixths of a turn print as whole degrees.
  degrees = std::round(degrees * 1000.0f) / 1000.0f;
  // atan2 covers half a turn either way, so turns past 180 come out negative: 270 arrives as -90
  // and is lifted back to 270. The last line keeps the result below 360.
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

// Makes one record for each direct child of the library, in child order.
std::vector<RoadRecord> DescribeRoads(const Object& library) {
  std::vector<RoadRecord> roads;
  for (const auto& overlay : library.children()) {
    const MeshDisplay* display = overlay->GetInChild<MeshDisplay>(true);
    // An overlay without a display, or whose display has no mesh, is still listed, with an empty
    // mesh name.
    roads.push_back(RoadRecord{overlay->name(), display && display->mesh ? display->mesh->name : "",
                               Yaw(overlay->localRotation)});
  }
  return roads;
}

void PrintRoads(const std::vector<RoadRecord>& roads, bool asJson, std::ostream& out) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Key("roads").BeginArray();
    for (const RoadRecord& road : roads) {
      json.BeginObject().Key("name").String(road.name).Key("mesh").String(road.mesh);
      json.Key("yaw").Float(road.yaw).EndObject();
    }
    json.EndArray().EndObject();
    out << json.str() << '\n';
    return;
  }
  for (const RoadRecord& road : roads)
    out << road.name << "  mesh " << road.mesh << "  yaw " << FormatFloat(road.yaw) << '\n';
  // The closing count belongs to the text form only; the JSON branch has returned by now, so its
  // output stays one parsable object.
  out << roads.size() << " road overlays\n";
}

// Builds the stored board's river library alone, then the road library from it.
int AuthorRoads(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {}, {"json"});
  Scene scene;
  HexGrid& grid = MakeBoard(scene);
  BuildRiverLibrary(scene, grid);
  // Has to come after the river library is built and before `pathsObjects` is read, since the
  // roads are made from the rivers.
  grid.GeneratePathObjects();
  PrintRoads(DescribeRoads(*grid.pathsObjects), flags.Has("json"), out);
  return 0;
}

}  // namespace

int RunAuthor(std::span<const std::string> args, std::ostream& out) {
  // Must come first, because the tests below read args[0].
  if (args.empty()) throw UsageError("author needs a tool: grid, board or roads");
  if (args[0] == "grid") return AuthorGrid(args.subspan(1), out);
  if (args[0] == "board") return AuthorBoard(args.subspan(1), out);
  if (args[0] == "roads") return AuthorRoads(args.subspan(1), out);
  throw UsageError("unknown author tool " + Quoted(args[0]) + " (try: grid, board, roads)");
}

}  // namespace tl
