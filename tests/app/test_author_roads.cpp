/*
 * Checks `author roads` against the road overlays of the board that `BuildStoredBoard` puts in a
 * scene. The printed text is parsed back into the same tuples that are read from the overlays, so
 * the two lists compare directly, order included. The JSON test builds its expected string from
 * the text output, so it shows only that the two forms agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "content/board_content.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

// Name, road mesh name and whole degrees about y of one road overlay.
using Road = std::tuple<std::string, std::string, int>;

// The road library of the stored board, read directly.
std::vector<Road> StoredRoads() {
  Scene scene;
  const HexGrid& grid = *BuildStoredBoard(scene).Get<HexGrid>();
  std::vector<Road> roads;
  for (const auto& overlay : grid.pathsObjects->children()) {
    const glm::quat& q = overlay->localRotation;
    // Twice the arctangent of y over w is the whole turn only when the rotation is purely about y:
    // for 60 degrees, y is 0.5 and w 0.866, giving 2 * 30.
    float degrees = glm::degrees(2.0f * std::atan2(q.y, q.w));
    // Brings negative turns into the printed range, so -60 becomes 300. The half degree of slack
    // keeps a tiny negative from rounding error at 0, which would otherwise end up as 360.
    if (degrees < -0.5f) degrees += 360.0f;
    roads.emplace_back(overlay->name(), overlay->Get<MeshDisplay>()->mesh->name,
                       static_cast<int>(std::lround(degrees)));
  }
  return roads;
}

Road ToRoad(const std::smatch& match) {
  return Road(match[1], match[2], std::stoi(match[3]));
}

// Every line of the text form but the last, which must each be one road.
std::vector<Road> TextRoads(const std::string& text) {
  const std::regex line(R"(([0-5](?:-[0-5])*)  mesh (Road\d\d)  yaw (\d+))");
  std::vector<Road> roads;
  std::istringstream lines(text);
  std::string current, next;
  std::getline(lines, current);
  // A line is parsed only once another has been read after it, so the count line is left in
  // `current` and dropped.
  while (std::getline(lines, next)) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(current, match, line)) << current;
    // A line that does not fit has failed the test already; its empty match has no groups to
    // convert.
    if (!match.empty()) roads.push_back(ToRoad(match));
    current = next;
  }
  return roads;
}

TEST(AuthorRoads, PrintsEachRoadOverlayAndTheCount) {
  const CommandOutcome run = RunCommand({"author", "roads"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  const std::vector<Road> printed = TextRoads(run.out);
  EXPECT_EQ(printed, StoredRoads());
  for (const auto& [name, mesh, yaw] : printed) EXPECT_EQ(yaw % 60, 0) << name;
  ASSERT_EQ(printed.size(), 63u);
  // The search starts before the final newline and so finds the one that ends the line before the
  // last. The size check above ensures the output is long enough for `size() - 2`.
  EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "63 road overlays\n");
}

TEST(AuthorRoads, JsonHoldsTheSameRoads) {
  const CommandOutcome json = RunCommand({"author", "roads", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<Road> roads = TextRoads(RunCommand({"author", "roads"}).out);
  ASSERT_EQ(roads.size(), 63u);
  std::string expected = "{\"roads\":[";
  for (const auto& [name, mesh, yaw] : roads) {
    // The string ends in '[' before the first road and in '}' after each one, so commas fall only
    // between roads.
    if (expected.back() == '}') expected += ',';
    expected +=
        "{\"name\":\"" + name + "\",\"mesh\":\"" + mesh + "\",\"yaw\":" + std::to_string(yaw) + "}";
  }
  EXPECT_EQ(json.out, expected + "]}\n");
}

TEST(AuthorRoads, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"author", "roads", "--yaml"},
      {"author", "roads", "extra"},
      {"author", "roads", "--json", "--json"},
  };
  for (const auto& args : cases) {
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << args.back();
  }
}

}  // namespace
}  // namespace tl
