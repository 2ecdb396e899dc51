#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "tests/app/child_process.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The winning moves `solve` finds for `level`.
std::string WinningMoves(int level) {
  const CommandOutcome solved = RunCommand({"solve", "--level", std::to_string(level), "--json"});
  std::smatch found;
  const std::regex moves("\"moves\":\"([^\"]*)\"");
  if (solved.status != 0 || !std::regex_search(solved.out, found, moves)) return "";
  return found[1];
}

// Two games on one folder, each started before the other saved, each winning its own level:
// the later save keeps the earlier one's win and furthest level, and its own level to play.
TEST(TwoGames, WinsOfBothSurviveOnOneFolder) {
  std::string pattern = (fs::temp_directory_path() / "tl-two-games-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const std::vector<std::string> moves = {WinningMoves(0), WinningMoves(1)};
  ASSERT_FALSE(moves[0].empty());
  ASSERT_FALSE(moves[1].empty());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(folder / kPreferencesFileName);
    std::vector<RunningProgram> games;
    for (int level : {0, 1})
      games.push_back(StartProgram({"play", "--level", std::to_string(level), "--moves",
                                    moves[level], "--data-dir", folder.string()},
                                   "/dev/null"));
    for (const RunningProgram& game : games) {
      const ChildOutcome outcome = FinishProgram(game);
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.err, "");
    }
    const std::string saved = ReadWholeFile(folder / kPreferencesFileName);
    EXPECT_THAT(saved, HasSubstr("wonLevels=\"0,1\"\n"));
    EXPECT_THAT(saved, HasSubstr("furthestLevel=2\n"));
    // The level to play is the last saver's own: the level after the one it won.
    EXPECT_THAT(saved, ::testing::ContainsRegex("levelNb=[12]\n"));
  }
  fs::remove_all(folder);
}

// Whatever stands at the saved file's path other than a regular file of a sane size, `play`
// refuses it at once, says so in one warning and that it could not save, and leaves it as it is.
TEST(DataFolders, PlayRefusesWhatIsNoSavedFileAndLeavesIt) {
  std::string pattern = (fs::temp_directory_path() / "tl-data-folders-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path file = folder / kPreferencesFileName;
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
      {"folder", [&] { fs::create_directory(file); }},
      {"oversized file",
       [&] { std::ofstream(file) << "levelNb=4\n"
                                 << std::string(kMaxPreferencesBytes, '#'); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(file);
    make();
    const auto kind = fs::symlink_status(file).type();
    const ChildOutcome run = RunProgram(
        {"play", "--level", "0", "--moves", "path>37", "--data-dir", folder.string()}, "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_THAT(run.err, HasSubstr("ignored and left as it is"));
    EXPECT_THAT(run.err, HasSubstr("the progress could not be saved"));
    EXPECT_EQ(fs::symlink_status(file).type(), kind);
  }
  fs::remove_all(folder);
}

// A data folder that cannot be one (a regular file, a path under one, a name too long) is one
// fault: one warning says so, and one line that the progress could not be saved.
TEST(DataFolders, AFolderThatCannotBeMadeIsWarnedOfOnce) {
  std::string pattern = (fs::temp_directory_path() / "tl-data-file-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path scratch = pattern;
  const fs::path file = scratch / "a-file";
  std::ofstream(file) << "not a folder\n";
  const std::vector<std::pair<std::string, fs::path>> cases = {
      {"regular file", file},
      {"path under a regular file", file / "sub"},
      {"name too long", scratch / std::string(300, 'n')},
  };
  for (const auto& [name, dataDir] : cases) {
    SCOPED_TRACE(name);
    const ChildOutcome run =
        RunProgram({"play", "--level", "0", "--moves", "path>37", "--data-dir", dataDir.string()},
                   "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_THAT(run.err, HasSubstr("ignored and left as it is"));
    EXPECT_THAT(run.err, HasSubstr("the progress could not be saved"));
  }
  EXPECT_EQ(ReadWholeFile(file), "not a folder\n");
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace tl
