#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rules/level_code.h"
#include "rules/level_generator.h"
#include "session/level_table.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Bare(const std::string& line) {
  return line.substr(0, line.find('\n'));
}

TEST(CodeMake, ShowingACodeAndMakingItAgainGivesTheSameCode) {
  std::vector<std::string> codes;
  for (int n = 0; n < kLevelCount; ++n) codes.push_back(rules::LevelCode(StoredLevel(n)));
  for (uint64_t seed : {0u, 5u})
    codes.push_back(rules::GenerateLevel(seed, rules::Difficulty::Hard).code);
  for (const std::string& code : codes) {
    const CommandOutcome shown = RunCommand({"code", "--show", code});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const CommandOutcome made = RunCommand({"code", "--make"}, shown.out);
    ASSERT_EQ(made.status, 0) << code << ": " << made.err;
    EXPECT_EQ(made.out, code + "\n");
  }
}

TEST(CodeMake, ReadsTheLevelFromAFile) {
  const ScratchFolder folder("code-make");
  const std::string code = rules::LevelCode(StoredLevel(7));
  const std::filesystem::path file = folder.path() / "level.txt";
  std::ofstream(file) << RunCommand({"code", "--show", code}).out;
  const CommandOutcome made = RunCommand({"code", "--make", "--file", file.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, code + "\n");
}

TEST(CodeMake, RefusesWhatHasNoCodeInOneLine) {
  const ScratchFolder folder("code-make");
  std::string noCity = RunCommand({"code", "--show", rules::LevelCode(StoredLevel(0))}).out;
  noCity.replace(noCity.find(" C "), 3, " 0 ");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"code", "--make"},
       noCity,
       "tidelands: that level cannot be played, so it has no code: its board has no city"},
      {{"code", "--make"}, "0 0 0\n", "tidelands: expected 73 cell codes, got 3"},
      {{"code", "--make", "--file", folder.path().string()}, "", "tidelands: --file "},
      {{"code", "--make", "--file", (folder.path() / "missing").string()},
       "",
       "tidelands: --file "},
      {{"code", "--file", "x"}, "", "tidelands: --file goes with --make"},
      {{"code", "--make", "--level", "3"},
       "",
       "tidelands: code takes --level N, --show C or --make"},
  };
  for (const Case& c : cases) {
    const CommandOutcome run = RunCommand(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, StartsWith(c.says));
  }
}

// A stored level's code with its board or goals changed.
std::string CodeOfChanged(int index, void (*change)(rules::Level&)) {
  rules::Level level = StoredLevel(index);
  change(level);
  return rules::LevelCode(level);
}

TEST(CheckCommand, SaysWhetherACodeCanBeWonAndExitsByIt) {
  const std::string one = rules::LevelCode(StoredLevel(0));
  const std::string noCity = CodeOfChanged(0, [](rules::Level& l) { l.cells[36] = "0"; });
  const std::string tooMuch = CodeOfChanged(0, [](rules::Level& l) { l.requirements[1] = 7; });
  struct Case {
    std::string code;
    int status;
    std::string text;
    std::string json;
  };
  const std::vector<Case> cases = {
      {one, 0, "code " + one + ": Winnable in 1 move · Easy\nmoves path>37\n",
       "{\"code\":\"" + one +
           "\",\"winnable\":true,\"reason\":\"\",\"movesNeeded\":1,\"moves\":\"path>37\","
           "\"difficulty\":\"easy\",\"score\":"},
      {noCity, 1, "code " + noCity + ": Cannot be won: no city\n",
       "{\"code\":\"" + noCity +
           "\",\"winnable\":false,\"reason\":\"no city\",\"movesNeeded\":null,\"moves\":\"\","
           "\"difficulty\":null,\"score\":null,\"boardsSearched\":0}\n"},
      {tooMuch, 1,
       "code " + tooMuch + ": Cannot be won: the crops goal needs more than the stock can give\n",
       "{\"code\":\"" + tooMuch +
           "\",\"winnable\":false,\"reason\":\"the crops goal needs more than the stock can "
           "give\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const CommandOutcome text = RunCommand({"check", "--code", c.code});
    EXPECT_EQ(text.status, c.status) << text.err;
    EXPECT_EQ(text.out, c.text);
    EXPECT_TRUE(text.err.empty()) << text.err;
    const CommandOutcome json = RunCommand({"check", "--code", c.code, "--json"});
    EXPECT_EQ(json.status, c.status) << json.err;
    EXPECT_THAT(json.out, StartsWith(c.json));
  }
}

TEST(CheckCommand, ABadCodeIsStatusTwoWithOneLine) {
  std::string mistyped = rules::LevelCode(StoredLevel(5));
  mistyped[6] = mistyped[6] == 'A' ? 'B' : 'A';
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "--code", mistyped},
        std::vector<std::string>{"check", "--code", "1a b", "--json"},
        std::vector<std::string>{"check"}}) {
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, StartsWith("tidelands: "));
  }
  EXPECT_THAT(RunCommand({"check", "--code", mistyped}).err,
              HasSubstr("bad level code: its check does not match"));
}

}  // namespace
}  // namespace tl
