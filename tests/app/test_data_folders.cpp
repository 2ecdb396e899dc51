#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "rules/move.h"
#include "rules/solver.h"
#include "session/level_model.h"
#include "session/level_table.h"
#include "session/move_text.h"
#include "session/saved_moves.h"
#include "tests/app/child_process.h"
#include "tests/app/command_outcome.h"
#include "tests/session/wandering_moves.h"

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

// A level played so long that its list would make the saved file longer than the game reads:
// the save keeps the file within the bound, warns once, and the next run resumes the same board.
TEST(DataFolders, ALevelsLongListIsSavedWithinTheBoundAndResumes) {
  std::string pattern = (fs::temp_directory_path() / "tl-long-list-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const int level = 5;
  const rules::SolverLevel model = StateOf(LevelTable().at(level));
  const std::string head = "levelNb=5\nresumeLevel=5\nresumeMoves=\"";
  // As many moves as the file can hold, one more to play, a few bytes short of the bound.
  std::vector<rules::Move> more = WanderingMoves(model, 300000);
  size_t count = 0;
  for (size_t bytes = head.size() + 2;
       bytes + rules::MoveText(more[count]).size() + 1 < kMaxPreferencesBytes - 4; ++count)
    bytes += rules::MoveText(more[count]).size() + 1;
  const std::vector<rules::Move> moves(more.begin(), more.begin() + static_cast<long>(count));
  more.resize(count + 1);
  const std::string next = rules::MoveText(more.back());
  std::ofstream(folder / kPreferencesFileName, std::ios::binary)
      << head << rules::MovesText(moves) << "\"\n";
  ASSERT_LE(fs::file_size(folder / kPreferencesFileName), kMaxPreferencesBytes);

  const CommandOutcome played = RunCommand(
      {"play", "--level", std::to_string(level), "--moves", next, "--data-dir", folder.string()});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(std::count(played.err.begin(), played.err.end(), '\n'), 1) << played.err;
  EXPECT_THAT(played.err, HasSubstr("more than the saved data keeps"));
  EXPECT_LE(fs::file_size(folder / kPreferencesFileName), kMaxSavedMovesBytes + 200);

  const CommandOutcome resumed = RunCommand({"play", "--level", std::to_string(level), "--moves",
                                             "", "--data-dir", folder.string(), "--json"});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.err, "");
  // The list is too long for a regular expression's stack: found by its key.
  const std::string key = "\"resumeMoves\":\"";
  const size_t start = resumed.out.find(key);
  ASSERT_NE(start, std::string::npos) << resumed.out.substr(0, 200);
  const size_t end = resumed.out.find('"', start + key.size());
  ASSERT_NE(end, std::string::npos);
  std::string why;
  const std::optional<std::vector<rules::Move>> kept =
      ReadMoves(resumed.out.substr(start + key.size(), end - start - key.size()), why);
  ASSERT_TRUE(kept) << why;
  const std::optional<rules::SolverLevel> board = rules::ApplyMoves(model, *kept);
  const std::optional<rules::SolverLevel> whole = rules::ApplyMoves(model, more);
  ASSERT_TRUE(board && whole);
  for (size_t i = 0; i < model.cells.size(); ++i)
    EXPECT_EQ(board->cells[i].type, whole->cells[i].type) << i;
  EXPECT_EQ(rules::MoveText(kept->back()), next);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tl
