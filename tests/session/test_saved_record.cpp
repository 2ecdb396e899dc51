// The saved records' one reader and writer: each shape of value read as the game reads it, and
// records saved in today's form read and written back line for line.
#include "session/saved_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "rules/level_code.h"
#include "session/daily_record.h"
#include "session/level_table.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// A data folder of the test's own, removed at the end.
class SavedRecord : public ::testing::Test {
 protected:
  SavedRecord() { std::filesystem::create_directories(folder); }
  ~SavedRecord() override { std::filesystem::remove_all(folder); }

  // Writes `lines` as the saved file.
  void WriteFile(const std::string& lines) const {
    std::ofstream out(File(), std::ios::binary);
    out << lines;
  }
  // The saved file's lines, in order.
  std::vector<std::string> FileLines() const {
    std::ifstream in(File(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path File() const { return folder / kPreferencesFileName; }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tidelands-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

// Every shape read from one saved line: a flag is 1 only, a count is never negative, a number
// outside its range is the fallback, a day is a date that exists, a text is only a text.
TEST_F(SavedRecord, EachShapeReadsTheWayTheGameReadsIt) {
  struct Case {
    const char* line;
    bool flag;
    int count;
    int within;
    std::optional<CalendarDay> day;
    std::optional<std::string> text;
  };
  const CalendarDay christmas = DayOf(2026, 12, 25).value();
  const Case cases[] = {
      {"", false, 0, 9, std::nullopt, std::nullopt},
      {"value=1", true, 1, 1, std::nullopt, std::nullopt},
      {"value=0", false, 0, 0, std::nullopt, std::nullopt},
      {"value=2", false, 2, 2, std::nullopt, std::nullopt},
      {"value=-3", false, 0, 9, std::nullopt, std::nullopt},
      {"value=7", false, 7, 9, std::nullopt, std::nullopt},
      {"value=20261225", false, 20261225, 9, christmas, std::nullopt},
      {"value=20261232", false, 20261232, 9, std::nullopt, std::nullopt},
      {"value=\"1\"", false, 0, 9, std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(std::string(c.line) + "\n");
    const Preferences preferences(File(), {});
    const RecordReader saved(preferences);
    EXPECT_EQ(saved.Flag("value"), c.flag);
    EXPECT_EQ(saved.Count("value"), c.count);
    EXPECT_EQ(saved.Within("value", 0, 5, 9), c.within);
    EXPECT_EQ(saved.Day("value"), c.day);
    EXPECT_EQ(saved.Text("value"), c.text);
  }
}

// The writer keeps what the reader reads: a negative count as 0, no day and an empty optional
// text as no key, and a record cleared leaves the keys of others alone.
TEST_F(SavedRecord, WhatIsWrittenReadsBack) {
  Preferences preferences;
  RecordWriter saving(preferences);
  const RecordReader saved(preferences);
  saving.Flag("flag", true);
  saving.Count("count", -4);
  saving.Number("number", -4);
  saving.Day("day", DayOf(2027, 2, 28));
  saving.Day("noDay", std::nullopt);
  saving.Text("text", "path>37");
  saving.TextOrNone("noText", "");
  EXPECT_TRUE(saved.Flag("flag"));
  EXPECT_EQ(saved.Count("count"), 0);
  EXPECT_EQ(preferences.GetInt("number"), -4);
  EXPECT_EQ(saved.Day("day"), DayOf(2027, 2, 28));
  EXPECT_FALSE(preferences.HasKey("noDay"));
  EXPECT_EQ(saved.Text("text"), "path>37");
  EXPECT_FALSE(preferences.HasKey("noText"));

  const std::string_view cleared[] = {"flag", "count", "day"};
  saving.Clear(cleared);
  for (std::string_view key : cleared) EXPECT_FALSE(preferences.HasKey(key)) << key;
  EXPECT_TRUE(preferences.HasKey("text"));
}

// Records as today's game saves them are read and written back to the same lines, so no saved
// key or format changes.
TEST_F(SavedRecord, TodaysSavedRecordsWriteBackLineForLine) {
  const std::string code = rules::LevelCode(StoredLevel(5));
  struct Case {
    const char* name;
    std::string lines;
    std::function<void(const Preferences& from, Preferences& to)> copy;
  };
  const Case cases[] = {
      {"the daily record",
       "dailyBestStreak=3\ndailyDate=20261226\ndailyLastWon=20261225\ndailyMoves=4\n"
       "dailyStreak=2\ndailyWon=0\n",
       [](const Preferences& from, Preferences& to) {
         WriteDailyRecord(to, ReadDailyRecord(from));
       }},
      {"an endless level from before lists were kept",
       "endlessDifficulty=2\nendlessHard=4\notherCode=\"" + code +
           "\"\notherMoves=\"path>20;20>palette\"\notherOrigin=\"endless hard 4\"\n"
           "otherTutorialClosed=1\n",
       [](const Preferences& from, Preferences& to) {
         WriteOtherLevel(to, ReadOtherLevel(from).value());
         const rules::Difficulty difficulty = ReadEndlessDifficulty(from);
         WriteEndless(to, difficulty, ReadEndlessLevel(from, difficulty));
       }},
      {"a shared code with its known win",
       "otherCode=\"" + code +
           "\"\notherMoves=\"\"\notherOrigin=\"code\"\notherTutorialClosed=0\n"
           "otherWin=\"river>4;river>13\"\n",
       [](const Preferences& from, Preferences& to) {
         WriteOtherLevel(to, ReadOtherLevel(from).value());
       }},
      {"the level in progress and the settings",
       "effectsVolume=40\nmotion=1\nmusicVolume=70\nmute=0\nresumeLevel=12\n"
       "resumeMoves=\"45>15;56>16;river>25\"\nresumeTutorialClosed=1\nshowGrid=1\n"
       "textSize=125\nvibration=0\n",
       [](const Preferences& from, Preferences& to) {
         WriteLevelInProgress(to, ReadLevelInProgress(from).value());
         WriteSettings(to, ReadSettings(from));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.lines);
    std::vector<std::string> before = FileLines();
    const Preferences from(File(), {});
    std::filesystem::remove(File());
    Preferences to(File(), {}, SavedKeys());
    c.copy(from, to);
    ASSERT_TRUE(to.Save());
    std::vector<std::string> after = FileLines();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace tl
