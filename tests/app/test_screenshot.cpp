/*
 * Runs the screenshot command through RunCommand and checks its exit status, its output and the
 * files it leaves. Each test first makes a ScratchFolder and keeps the picture's path inside it,
 * so an existence check sees only what that test's runs wrote. Runs meant to succeed must return 0
 * before their file is looked at; refused ones must return 2 and leave no file. What a picture
 * shows is not compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rules/level_code.h"
#include "session/level_table.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

TEST(Screenshot, WritesThePictureOfALevel) {
  const ScratchFolder folder("tidelands-screenshot");
  const auto path = folder / "level.png";
  const CommandOutcome run = RunCommand(
      {"screenshot", "--level", "0", "--out", path.string(), "--size", "90x160", "--time", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(path, std::ios::binary);
  // The string needs its full length beforehand, because read fills existing characters and does
  // not grow it. A missing or shorter file leaves zero characters behind, which fail the
  // comparison.
  std::string header(8, '\0');
  file.read(header.data(), 8);
  EXPECT_EQ(header, "\x89PNG\r\n\x1a\n");
}

// A level given by its code is drawn and named by its code.
TEST(Screenshot, DrawsALevelGivenByItsCode) {
  const ScratchFolder folder("tidelands-screenshot-code");
  const auto path = folder / "code.png";
  // Taken from the level table rather than written out, so the test holds when the stored level
  // changes.
  const std::string code = rules::LevelCode(StoredLevel(3));
  const CommandOutcome run = RunCommand(
      {"screenshot", "--code", code, "--out", path.string(), "--size", "90x160", "--time", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + path.string() + " (90x160, code " + code + ", 0 s)\n");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(Screenshot, HoldsAnIslandMidDrag) {
  const ScratchFolder folder("tidelands-screenshot-hold");
  const auto path = folder / "hold.png";
  // A hold takes exactly one move: two moves or an empty text are refused in
  // BadArgumentsWriteNothing.
  const CommandOutcome run = RunCommand({"screenshot", "--level", "0", "--out", path.string(),
                                         "--size", "90x160", "--hold", "path>37", "--time", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(path));
}

// A menu drawn over the game reads the data folder's progress and leaves the folder as it was.
TEST(Screenshot, DrawsAMenuFromADataFolderWithoutWritingThere) {
  const ScratchFolder folder("tidelands-screenshot-menu");
  const auto saved = folder / "preferences.txt";
  const std::string progress = "furthestLevel=4\nlevelNb=4\nwonLevels=\"0,1,2,3\"\n";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // command reads it.
  std::ofstream(saved) << progress;
  const auto path = folder / "levels.png";
  const CommandOutcome run =
      RunCommand({"screenshot", "--level", "4", "--out", path.string(), "--size", "90x160",
                  "--menu", "levels", "--data-dir", folder.path().string(), "--time", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(path));
  std::ifstream file(saved);
  // Compares the whole text, so reordered or added keys fail as well as changed values.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), progress);
}

TEST(Screenshot, BadArgumentsWriteNothing) {
  const ScratchFolder folder("tidelands-screenshot-bad");
  const auto path = folder / "bad.png";
  // Each row is refused for its own reason. The last gives a level and a code that are each valid
  // alone, so only their combination is at fault.
  const std::vector<std::vector<std::string>> cases = {
      {"screenshot", "--out", path.string()},
      {"screenshot", "--level", "0"},
      {"screenshot", "--level", "0", "--out", path.string(), "--size", "wide"},
      {"screenshot", "--level", "0", "--out", path.string(), "--size", "8x8"},
      {"screenshot", "--level", "0", "--out", path.string(), "--time", "-1"},
      {"screenshot", "--level", "0", "--out", path.string(), "--moves", "path>99"},
      {"screenshot", "--level", "0", "--out", path.string(), "--hold", "path>37;path>38"},
      {"screenshot", "--level", "0", "--out", path.string(), "--hold", ""},
      // The river at 28 is locked: it cannot be held.
      {"screenshot", "--level", "0", "--out", path.string(), "--hold", "28>37"},
      {"screenshot", "--level", "0", "--out", path.string(), "--menu", "options"},
      {"screenshot", "--level", "0", "--out", path.string(), "--menu", ""},
      {"screenshot", "--level", "0", "--out", path.string(), "--data-dir", ""},
      {"screenshot", "--code", "1zz", "--out", path.string()},
      {"screenshot", "--level", "0", "--code", rules::LevelCode(StoredLevel(0)), "--out",
       path.string()},
  };
  for (const auto& args : cases) {
    // All rows share one path, so a picture written by one would also fail the rows after it.
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 2) << args.back() << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(path)) << args.back();
  }
}

}  // namespace
}  // namespace tl
