/*
 * Runs the command line inside the test process and checks exit status, output and error text
 * together: bad arguments first, then the cells that `author board` and `author grid` print. The
 * last test starts the built program through a shell instead, because it needs an environment
 * without the display variables.
 */
#include "tests/app/command_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tl {
namespace {

// Counts newlines, so a last line without one is not counted; expecting 1 therefore also demands
// that the message ends its line.
size_t CountLines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

TEST(CommandLine, BadArgumentsGiveOneLineAndStatusTwo) {
  // The smallest size allowed depends on the shape: a rectangle of width 0 is refused here, while
  // the grid test below accepts a hexagon of 0 by 0 and a triangle of height 0. "2x" checks that a
  // number with something after it is not read as 2.
  const std::vector<std::vector<std::string>> cases = {
      {"fly"},
      {"author"},
      {"author", "roads-and-rivers"},
      {"author", "board", "--yaml"},
      {"author", "board", "--json", "--json"},
      {"author", "board", "extra"},
      {"author", "grid", "--width", "2", "--height", "2"},
      {"author", "grid", "--shape", "circle", "--width", "2", "--height", "2"},
      {"author", "grid", "--shape", "hexagon", "--width", "two", "--height", "2"},
      {"author", "grid", "--shape", "hexagon", "--width", "2", "--height", "2x"},
      {"author", "grid", "--shape", "hexagon", "--width", "99999", "--height", "2"},
      {"author", "grid", "--shape", "hexagon", "--width", "-500", "--height", "-500"},
      {"author", "grid", "--shape", "triangle", "--width", "-1", "--height", "-1"},
      {"author", "grid", "--shape", "parallelogram", "--width", "2", "--height", "-1"},
      {"author", "grid", "--shape", "rectangle", "--width", "0", "--height", "3"},
      {"author", "grid", "--shape", "hexagon", "--width", "2"},
      {"author", "grid", "--shape", "hexagon", "--width", "2", "--height"},
      {"author", "grid", "--shape", "hexagon", "--width", "2", "--height", "2", "--orientation",
       "diagonal"},
      {"--level", "50"},
      {"--level", "-1"},
      {"--seed", "many"},
      {"--windowed"},
  };
  for (const auto& args : cases) {
    CommandOutcome run = RunCommand(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_EQ(CountLines(run.err), 1u) << joined << ": " << run.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(run.err.rfind("tidelands: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty()) << joined;
  }
}

TEST(CommandLine, AuthorBoardPrintsTheStoredCellsInChildOrder) {
  CommandOutcome run = RunCommand({"author", "board"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CountLines(run.out), 73u);
  std::istringstream lines(run.out);
  std::string first, line, last;
  // The loop below keeps a copy of each line it reads, since the read that fails at the end may
  // leave `line` empty.
  std::getline(lines, first);
  while (std::getline(lines, line)) last = line;
  EXPECT_EQ(first, "-3,-3  index [-3,-3,6]  qC -3  rC -3  position (-4.5, 0, -7.7942286)");
  // The third index brings the sum to zero, 3 + 3 - 6. In the position, 4.5 is 1.5 * 3 and
  // 7.7942286 is 4.5 times the square root of 3.
  EXPECT_EQ(last, "3,3  index [3,3,-6]  qC 3  rC 3  position (4.5, 0, 7.7942286)");
}

TEST(CommandLine, AuthorBoardJsonHoldsEveryCell) {
  CommandOutcome run = RunCommand({"author", "board", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Groups 1 and 2 are the name's halves, 3 to 5 the index, 6 and 7 qC and rC, 8 and 9 the x and z
  // of the position. The height must be a plain 0, and a number written with an exponent does not
  // match.
  const std::regex cell(
      R"re(\{"name":"(-?\d+),(-?\d+)","index":\[(-?\d+),(-?\d+),(-?\d+)\],"qC":(-?\d+),)re"
      R"re("rC":(-?\d+),"position":\[(-?[\d.]+),0,(-?[\d.]+)\]\})re");
  ASSERT_EQ(run.out.rfind("{\"cells\":[", 0), 0u);
  EXPECT_EQ(run.out.substr(run.out.size() - 3), "]}\n");
  // The iterator passes over text that does not match, so a malformed cell shows up only as a
  // count below 73.
  int count = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), cell);
       it != std::sregex_iterator(); ++it, ++count) {
    const auto& m = *it;
    EXPECT_EQ(m[1], m[3]);
    EXPECT_EQ(m[1], m[6]);
    EXPECT_EQ(m[2], m[4]);
    EXPECT_EQ(m[2], m[7]);
    EXPECT_EQ(std::stoi(m[3]) + std::stoi(m[4]) + std::stoi(m[5]), 0);
    EXPECT_FLOAT_EQ(std::stof(m[8]), 1.5f * std::stoi(m[6]));
  }
  EXPECT_EQ(count, 73);
}

TEST(CommandLine, AuthorGridBuildsEachShape) {
  struct Case {
    std::vector<std::string> flags;
    size_t cells;
    std::string firstLine;
  };
  // Sizes mean different things by shape. A hexagon of width 2 has rings of 1 + 6 + 12 = 19 cells
  // and its height adds none; a rectangle has 2 * 3 = 6; a parallelogram counts both ends, (2 + 1)
  // * (1 + 1) = 6; a triangle of 3 has 4 + 3 + 2 + 1 = 10.
  const Case cases[] = {
      {{"--shape", "hexagon", "--width", "2", "--height", "1"}, 19, "-2,0  index [-2,0,2]  qC -2"},
      {{"--shape", "rectangle", "--width", "2", "--height", "3", "--orientation", "pointy"},
       6,
       "0,0  index [0,0,0]  qC 0  rC 0  position (0, 0, 0)"},
      {{"--shape", "parallelogram", "--width", "2", "--height", "1"}, 6, "0,0  index [0,0,0]"},
      {{"--shape", "triangle", "--width", "3", "--height", "0"}, 10, "0,0  index [0,0,0]"},
      {{"--shape", "rectangle", "--width", "1", "--height", "1"}, 1, "0,0  index [0,0,0]"},
      {{"--shape", "hexagon", "--width", "0", "--height", "0"}, 1, "0,0  index [0,0,0]"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"author", "grid"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    CommandOutcome run = RunCommand(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CountLines(run.out), c.cells) << c.flags[1];
    EXPECT_EQ(run.out.substr(0, c.firstLine.size()), c.firstLine) << c.flags[1];
  }
}

TEST(CommandLine, GameWithoutDisplaySaysSoInOneLine) {
  // The order of the redirections matters: the error output is joined to the pipe first, and only
  // then is the standard output thrown away. The other way round, both would be lost.
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TIDELANDS_BINARY + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string err;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) err += buffer;
  // The pipe has been read to its end by now, so the program is not cut off while writing.
  // `pclose` gives a wait status, from which the exit status still has to be taken.
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(CountLines(err), 1u) << err;
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

}  // namespace
}  // namespace tl
