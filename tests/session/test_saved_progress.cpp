#include "session/saved_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "session/daily_record.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// A store in memory holding `wonLevels` (as saved), `furthest` and `levelNb` when not negative.
Preferences Store(const std::string& wonLevels, int furthest, int levelNb) {
  Preferences store;
  if (!wonLevels.empty()) store.SetString(kWonLevelsKey, wonLevels);
  if (furthest >= 0) store.SetInt(kFurthestLevelKey, furthest);
  if (levelNb >= 0) store.SetInt(kLevelNbKey, levelNb);
  return store;
}

// What only grows is carried over from the file; the saving game keeps its own level to play,
// level in progress and settings.
TEST(KeepOtherGamesProgress, CarriesWhatOnlyGrowsAndKeepsTheRestOwn) {
  struct Case {
    std::string name;
    std::string savedWon;
    int savedFurthest;
    int savedLevelNb;
    std::string ownWon;
    int ownFurthest;
    int ownLevelNb;
    std::set<int> won;
    int furthest;
  };
  // Won levels are united and the larger furthest level is kept: "0,1" with 2 and "5" with 6 give
  // {0, 1, 5} and 6. In the last row 99 and x name no level and are dropped, and the furthest
  // level 200 does not displace 4.
  const Case cases[] = {
      {"disjoint wins", "0,1", 2, 2, "5", 6, 6, {0, 1, 5}, 6},
      {"the other got further", "0,1,2,3", 4, 4, "0", 1, 1, {0, 1, 2, 3}, 4},
      {"the other's level to play stays its own", "", -1, 7, "", -1, 3, {}, 3},
      {"nothing new", "0", 1, 1, "0,1", 2, 2, {0, 1}, 2},
      {"names of no level ignored", "0,99,x", 200, -5, "3", 4, 4, {0, 3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Preferences saved = Store(c.savedWon, c.savedFurthest, c.savedLevelNb);
    Preferences saving = Store(c.ownWon, c.ownFurthest, c.ownLevelNb);
    // Only the saving store gets a level in progress and a changed volume, so the checks below
    // fail if the merge clears them or resets them to defaults.
    WriteLevelInProgress(saving, {c.ownLevelNb, "path>37", true});
    Settings settings;
    settings.musicVolume = 30;
    WriteSettings(saving, settings);
    KeepOtherGamesProgress(saved, saving);
    EXPECT_EQ(ReadWonLevels(saving), c.won);
    EXPECT_EQ(ReadFurthestLevel(saving), c.furthest);
    EXPECT_EQ(saving.GetInt(kLevelNbKey), c.ownLevelNb);
    ASSERT_TRUE(ReadLevelInProgress(saving).has_value());
    EXPECT_EQ(ReadLevelInProgress(saving)->moves, "path>37");
    EXPECT_EQ(ReadSettings(saving).musicVolume, 30);
    EXPECT_FALSE(ReadAllLevelsFinished(saving));
  }
}

// The motion setting is kept as 0 (system), 1 (reduced) or 2 (full); anything else reads as system.
TEST(SavedSettings, TheMotionSettingReadsBackAndAStrangeValueIsSystem) {
  for (MotionSetting motion :
       {MotionSetting::System, MotionSetting::Reduced, MotionSetting::Full}) {
    Preferences preferences;
    Settings settings;
    settings.motion = motion;
    WriteSettings(preferences, settings);
    EXPECT_EQ(ReadSettings(preferences).motion, motion);
  }
  for (int strange : {-1, 3, 100}) {
    Preferences preferences;
    preferences.SetInt(kMotionKey, strange);
    EXPECT_EQ(ReadSettings(preferences).motion, MotionSetting::System) << strange;
  }
}

// The text size is kept in percent; a size the game does not offer reads as 100.
TEST(SavedSettings, TheTextSizeReadsBackAndASizeNotOfferedIs100) {
  for (int size : kTextSizes) {
    Preferences preferences;
    Settings settings;
    settings.textSize = size;
    WriteSettings(preferences, settings);
    EXPECT_EQ(ReadSettings(preferences).textSize, size);
  }
  for (int strange : {0, 99, 110, 175, -125}) {
    Preferences preferences;
    preferences.SetInt(kTextSizeKey, strange);
    EXPECT_EQ(ReadSettings(preferences).textSize, 100) << strange;
  }
}

// Vibration is on unless switched off.
TEST(SavedSettings, VibrationIsOnUntilSwitchedOff) {
  Preferences preferences;
  EXPECT_TRUE(ReadSettings(preferences).vibration);
  Settings settings;
  settings.vibration = false;
  WriteSettings(preferences, settings);
  EXPECT_FALSE(ReadSettings(preferences).vibration);
}

TEST(KeepOtherGamesProgress, TheLastLevelsFinishIsKept) {
  Preferences saved;
  saved.SetInt(kAllLevelsFinishedKey, 1);
  Preferences saving;
  KeepOtherGamesProgress(saved, saving);
  EXPECT_TRUE(ReadAllLevelsFinished(saving));
  // The second merge comes from an empty store: a missing flag on file must not clear one the game
  // already has.
  KeepOtherGamesProgress(Preferences(), saving);
  EXPECT_TRUE(ReadAllLevelsFinished(saving));
}

// Two games played the daily puzzle: the record further on is kept, with the higher best streak.
TEST(KeepOtherGamesProgress, TheDailyRecordFurtherOnIsKept) {
  const CalendarDay monday{20808};
  const CalendarDay tuesday{20809};
  // A won record gets a streak of 1 and its own day as the last win; one not won gets 0 and no
  // last win.
  const auto record = [](std::optional<CalendarDay> day, bool won, int moves, int best) {
    DailyRecord daily;
    daily.day = day;
    daily.won = won;
    daily.moves = moves;
    daily.streak = won ? 1 : 0;
    if (won) daily.lastWon = day;
    daily.bestStreak = best;
    return daily;
  };
  struct Case {
    std::string name;
    DailyRecord saved;
    DailyRecord own;
    DailyRecord kept;
  };
  // A later day goes first, then a win over no win, then fewer moves between two wins. The best
  // streak is the higher of the two whichever record is kept: in the first row Tuesday's record
  // stays with its 3 moves but takes 4 from Monday's. A win in 12 moves also beats an unwon board
  // at 4.
  const Case cases[] = {
      {"a later day on file", record(tuesday, false, 3, 2), record(monday, true, 9, 4),
       record(tuesday, false, 3, 4)},
      {"a win on file the same day", record(monday, true, 12, 1), record(monday, false, 4, 3),
       record(monday, true, 12, 3)},
      {"fewer moves on file", record(monday, true, 8, 1), record(monday, true, 10, 1),
       record(monday, true, 8, 1)},
      {"own further on", record(monday, true, 8, 6), record(tuesday, false, 2, 1),
       record(tuesday, false, 2, 6)},
      {"none on file", record(std::nullopt, false, 0, 0), record(monday, false, 2, 0),
       record(monday, false, 2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences saved;
    WriteDailyRecord(saved, c.saved);
    Preferences saving;
    WriteDailyRecord(saving, c.own);
    KeepOtherGamesProgress(saved, saving);
    EXPECT_EQ(ReadDailyRecord(saving), c.kept);
  }
}

}  // namespace
}  // namespace tl
