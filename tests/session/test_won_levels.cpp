// The saved won levels: every win a line of the file holds survives the next save, and a list the
// game did not write is warned of once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "session/saved_progress.h"
#include "session/won_levels_list.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  std::string lines;
  std::set<int> won;
  // Whether the list is not the game's form and is warned of.
  bool warned;
};

const Case kCases[] = {
    {"wonLevels=\"0,1,4\"\n", {0, 1, 4}, false},
    {"wonLevels=\"0, 2, 3,4\"\n", {0, 2, 3, 4}, false},
    {"wonLevels=\"0,2,3,4 \"\n", {0, 2, 3, 4}, false},
    {"wonLevels=\" 7 \"\n", {7}, false},
    {"wonLevels=\"+2,3\"\n", {2, 3}, true},
    {"wonLevels=\"2;3;4\"\n", {2, 3, 4}, true},
    {"wonLevels=\"2 3  4\"\n", {2, 3, 4}, true},
    {"wonLevels=\"0,1,\"\n", {0, 1}, true},
    {"wonLevels=\"0,99,x,-3,1.5,49\"\n", {0, 49}, true},
    {"wonLevels=\"0,2\"\nlevelNb=3\nwonLevels=\"4\"\n", {0, 2, 4}, true},
    {"wonLevels=\"1\"\nwonLevels=\"1\"\nwonLevels=\"5;6\"\n", {1, 5, 6}, true},
    {"wonLevels=3\n", {3}, true},
    {"wonLevels=3\nwonLevels=\"0\"\n", {0, 3}, true},
    // With a bad line beside it, the file's one warning says both.
    {"junk=1\nwonLevels=\"2;3\"\n", {2, 3}, true},
};

TEST(WonLevelsList, ReadsEveryLevelALineHolds) {
  for (const Case& c : kCases) {
    // One quoted line: its text alone.
    if (c.lines.find('\n') + 1 != c.lines.size() || c.lines[10] != '"') continue;
    const std::string text = c.lines.substr(11, c.lines.size() - 13);
    SCOPED_TRACE(text);
    const WonLevelsList list = ReadWonLevelsList(text);
    EXPECT_EQ(list.levels, c.won);
    EXPECT_EQ(list.exact, !c.warned);
  }
  EXPECT_TRUE(ReadWonLevelsList("").levels.empty());
  EXPECT_TRUE(ReadWonLevelsList("").exact);
}

// Opened, saved without a new win, and opened again: the file keeps every win in the game's
// form, the first open warns once when the list was not in it, and the second warns of nothing.
TEST(WonLevelsList, NoWinALineHoldsIsLostAtTheNextSave) {
  std::string pattern = (fs::temp_directory_path() / "tl-won-levels-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines);
    std::ofstream(folder / kPreferencesFileName, std::ios::binary | std::ios::trunc) << c.lines;
    std::vector<std::string> warnings;
    const auto collect = [&](const std::string& line) { warnings.push_back(line); };
    {
      const std::unique_ptr<Preferences> opened = OpenSavedProgress(folder, collect);
      EXPECT_EQ(ReadWonLevels(*opened), c.won);
      WriteSettings(*opened, Settings{});
      ASSERT_TRUE(opened->Save());
    }
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << ::testing::PrintToString(warnings);
    if (c.warned) EXPECT_THAT(warnings[0], HasSubstr("read as " + WonLevelsText(c.won)));
    EXPECT_THAT(ReadWhole(folder / kPreferencesFileName),
                HasSubstr("\nwonLevels=\"" + WonLevelsText(c.won) + "\"\n"));
    warnings.clear();
    const std::unique_ptr<Preferences> again = OpenSavedProgress(folder, collect);
    EXPECT_EQ(ReadWonLevels(*again), c.won);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
  fs::remove_all(folder);
}

// Another game's save of a list it did not write in the game's form, or on two lines, is merged
// whole into this game's save.
TEST(WonLevelsList, AnotherGamesListIsMergedWhole) {
  std::string pattern = (fs::temp_directory_path() / "tl-won-merge-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const std::unique_ptr<Preferences> game = OpenSavedProgress(folder, {});
  AddWonLevel(*game, 9);
  std::ofstream(folder / kPreferencesFileName, std::ios::binary)
      << "wonLevels=\"0, 2\"\nwonLevels=\"3;4\"\n";
  ASSERT_TRUE(game->Save());
  EXPECT_THAT(ReadWhole(folder / kPreferencesFileName), HasSubstr("wonLevels=\"0,2,3,4,9\"\n"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tl
