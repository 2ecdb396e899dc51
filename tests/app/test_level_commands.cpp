#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/generate_command.h"
#include "content/game_start.h"
#include "engine/json.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/level_code.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Splits at newlines without adding an empty line after the last one: "a\nb\n" gives "a" and "b",
// and empty text gives no lines. For a last line with no newline, `end` is npos and substr cuts
// the oversized length to what is left.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(CodeCommand, AStoredLevelsCodeShowsTheLevelInTheFormEvalReads) {
  for (int n : {0, 19, 49}) {
    const CommandOutcome code = RunCommand({"code", "--level", std::to_string(n)});
    ASSERT_EQ(code.status, 0) << code.err;
    // The output ends with a newline that is no part of the code.
    const std::string text = code.out.substr(0, code.out.size() - 1);
    EXPECT_EQ(text, rules::LevelCode(StoredLevel(n)));

    const CommandOutcome shown = RunCommand({"code", "--show", text});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const CommandOutcome fromCode = RunCommand({"eval"}, shown.out);
    ASSERT_EQ(fromCode.status, 0) << fromCode.err;
    std::string stored;
    const rules::Level level = StoredLevel(n);
    // Builds eval's input by hand from the table: the cells with a space after each, then a line
    // such as "req 6,0,6,4,0".
    for (const std::string& cell : level.cells) stored += cell + " ";
    stored += "\nreq ";
    for (size_t k = 0; k < level.requirements.size(); ++k)
      stored += (k ? "," : "") + std::to_string(level.requirements[k]);
    // The two eval answers are compared, not the two inputs, so the layout of `code --show` may
    // differ from the hand-built text as long as eval reads the same level from both.
    EXPECT_EQ(fromCode.out, RunCommand({"eval"}, stored + "\n").out) << n;
  }
}

TEST(CodeCommand, ItsJsonHoldsTheCellsAndRequirementsInTheTablesForm) {
  const rules::Level level = StoredLevel(30);
  const std::string code = rules::LevelCode(level);
  const CommandOutcome shown = RunCommand({"code", "--show", code, "--json"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::string cells;
  for (const std::string& cell : level.cells) cells += (cells.empty() ? "\"" : ",\"") + cell + "\"";
  // The requirements are written out from stored level 30, so a change to that level in the table
  // needs a change here.
  EXPECT_THAT(shown.out, StartsWith("{\"cells\":[" + cells + "],\"requirements\":[6,0,6,4,0],"));
  EXPECT_THAT(shown.out, HasSubstr("\"code\":\"" + code + "\""));
}

TEST(LevelCommands, ACodeIsSolvedAndHintedAsItsStoredLevelIs) {
  const std::string code = rules::LevelCode(StoredLevel(10));
  const CommandOutcome byLevel = RunCommand({"solve", "--level", "10"});
  const CommandOutcome byCode = RunCommand({"solve", "--code", code});
  ASSERT_EQ(byCode.status, 0) << byCode.err;
  // The answers may differ only in the name at the front: "level 10" is cut off, and the rest must
  // follow the code unchanged.
  EXPECT_EQ(byCode.out, "code " + code + byLevel.out.substr(std::string("level 10").size()));

  const CommandOutcome hint = RunCommand({"hint", "--code", code, "--moves", "path>24"});
  ASSERT_EQ(hint.status, 0) << hint.err;
  EXPECT_THAT(hint.out, ::testing::MatchesRegex(
                            "code " + code +
                            ": next move [a-z0-9]+>[a-z0-9]+ \\([0-9]+ moves to a win\\)\n"));
  const CommandOutcome json = RunCommand({"hint", "--code", code, "--json"});
  EXPECT_THAT(json.out, StartsWith("{\"code\":\"" + code + "\",\"won\":false,\"found\":true,"));
}

TEST(LevelCommands, BadCodesAndArgumentsGetOneLineAndStatusTwo) {
  const std::string good = rules::LevelCode(StoredLevel(5));
  std::string mistyped = good;
  // Swaps one character for a letter that surely differs, A for B and anything else for A. The
  // length and the first character stay as they were, so it is the check that has to catch it.
  mistyped[6] = mistyped[6] == 'A' ? 'B' : 'A';
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Several cases sit just past a limit: 18446744073709551616 is one more than 64 bits hold, and
  // the largest seed with a count of 2 would need that same number for its second level. Counts 0
  // and 1001 lie on either side of the range.
  const std::vector<Case> cases = {
      {{"code", "--show", mistyped}, "tidelands: bad level code: its check does not match"},
      {{"code", "--show", "2AAAA"}, "tidelands: bad level code: it starts with '2'"},
      {{"code", "--show", good.substr(0, 10)}, "tidelands: bad level code:"},
      {{"code", "--show", "1a\nb"}, "tidelands: bad level code: character 3"},
      {{"code"}, "tidelands: code needs either --level N (0 to 49) or --show C"},
      {{"code", "--level", "3", "--show", good}, "tidelands: code needs either"},
      {{"solve", "--code", mistyped}, "tidelands: bad level code:"},
      {{"solve", "--code", good, "--all"}, "tidelands: solve takes --all, --level N or --code C"},
      {{"solve", "--code", good, "--level", "5"}, "tidelands: solve needs either"},
      {{"hint", "--code", "?"}, "tidelands: bad level code:"},
      {{"hint"}, "tidelands: hint needs either --level N (0 to 49) or --code C"},
      {{"generate"}, "tidelands: --seed is required"},
      {{"generate", "--seed", "-1"}, "tidelands: --seed needs a whole number"},
      {{"generate", "--seed", "+5"}, "tidelands: --seed needs a whole number"},
      {{"generate", "--seed", "18446744073709551616"}, "tidelands: --seed is larger than"},
      {{"generate", "--seed", "18446744073709551615", "--count", "2"},
       "tidelands: --seed leaves no room"},
      {{"generate", "--seed", "1", "--difficulty", "medium"},
       "tidelands: --difficulty must be one of easy, normal, hard, expert"},
      {{"generate", "--seed", "1", "--count", "0"},
       "tidelands: --count must be between 1 and 1000"},
      {{"generate", "--seed", "1", "--count", "1001"},
       "tidelands: --count must be between 1 and 1000"},
  };
  for (const Case& c : cases) {
    const CommandOutcome run = RunCommand(c.args);
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_TRUE(run.out.empty()) << joined << run.out;
    // Exactly one newline, even for the code that has a newline inside it, so the message may not
    // repeat that character raw.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << run.err;
    EXPECT_THAT(run.err, StartsWith(c.says)) << joined;
  }
}

TEST(GenerateCommand, EachCodeIsTheOneItsOwnSeedGives) {
  const CommandOutcome three = RunCommand({"generate", "--seed", "40", "--count", "3"});
  ASSERT_EQ(three.status, 0) << three.err;
  const std::vector<std::string> codes = Lines(three.out);
  ASSERT_EQ(codes.size(), 3u);
  // A count of 3 from seed 40 stands for seeds 40, 41 and 42, so the code at index i must be what
  // seed 40 + i gives alone.
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_TRUE(rules::ReadLevelCode(codes[i]).level) << codes[i];
    EXPECT_EQ(RunCommand({"generate", "--seed", std::to_string(40 + i)}).out, codes[i] + "\n");
  }
  // Without this, a generator that ignored its seed would pass the loop above.
  EXPECT_NE(codes[0], codes[1]);
}

TEST(GenerateCommand, ItsJsonGivesEachLevelsCodeDifficultyAndWinningMoves) {
  const CommandOutcome run =
      RunCommand({"generate", "--seed", "8", "--difficulty", "hard", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string code =
      Lines(RunCommand({"generate", "--seed", "8", "--difficulty", "hard"}).out)[0];
  // The match stops at the opening quote of the difficulty, leaving its value open; the difficulty
  // asked for has a key of its own, checked below.
  EXPECT_THAT(run.out, StartsWith("{\"levels\":[{\"code\":\"" + code + "\",\"difficulty\":\""));
  const size_t at = run.out.find("\"moves\":\"");
  ASSERT_NE(at, std::string::npos);
  // 9 is the length of the key with its colon and opening quote; the moves run from there to the
  // next quote.
  const std::string moves = run.out.substr(at + 9, run.out.find('"', at + 9) - at - 9);
  // The list wins on the solver's own picture of the level.
  const CommandOutcome hint = RunCommand({"hint", "--code", code, "--moves", moves});
  EXPECT_EQ(hint.out, "code " + code + ": already won, no move needed\n");
  for (const char* key : {"\"seed\":\"8\"", "\"asked\":\"hard\"", "\"requirements\":[",
                          "\"bestTotals\":[", "\"movesNeeded\":", "\"boardsSearched\":",
                          "\"searchWon\":", "\"closeness\":", "\"score\":"})
    EXPECT_THAT(run.out, HasSubstr(key));
}

// A data folder holding a saved file as the game writes it today.
TEST(SavedFiles, TodaysFileLoadsWithItsLevelProgressAndSettings) {
  const fs::path fixture =
      fs::path(__FILE__).parent_path() / "fixtures" / "preferences_of_today.txt";
  ASSERT_TRUE(fs::exists(fixture));
  std::string pattern = (fs::temp_directory_path() / "tl-today-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::copy_file(fixture, folder / kPreferencesFileName);

  std::vector<std::string> warnings;
  Scene scene;
  StartGame(scene, {.dataFolder = folder,
                    .warn = [&](const std::string& line) { warnings.push_back(line); }});
  scene.Frame(1.0f / 60.0f);
  const MainActivity* level = scene.FindSingle<MainActivity>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(level->levelNb, 12);
  EXPECT_EQ(level->session().MovesText(), "45>15;56>16;river>25");
  EXPECT_EQ(ReadWonLevels(scene.preferences()),
            (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ReadFurthestLevel(scene.preferences()), 12);
  const Settings settings = scene.FindSingle<SettingsStore>()->Current();
  EXPECT_EQ(settings.musicVolume, 70);
  EXPECT_EQ(settings.effectsVolume, 40);
  EXPECT_TRUE(settings.showGrid);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tl
