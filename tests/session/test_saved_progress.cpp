#include "session/saved_progress.h"

#include <gtest/gtest.h>

#include <string>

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
  const Case cases[] = {
      {"disjoint wins", "0,1", 2, 2, "5", 6, 6, {0, 1, 5}, 6},
      {"the other got further", "0,1,2,3", 4, 4, "0", 1, 1, {0, 1, 2, 3}, 4},
      {"furthest only in the level to play", "", -1, 7, "", -1, 3, {}, 7},
      {"nothing new", "0", 1, 1, "0,1", 2, 2, {0, 1}, 2},
      {"names of no level ignored", "0,99,x", 200, -5, "3", 4, 4, {0, 3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Preferences saved = Store(c.savedWon, c.savedFurthest, c.savedLevelNb);
    Preferences saving = Store(c.ownWon, c.ownFurthest, c.ownLevelNb);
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

TEST(KeepOtherGamesProgress, TheLastLevelsFinishIsKept) {
  Preferences saved;
  saved.SetInt(kAllLevelsFinishedKey, 1);
  Preferences saving;
  KeepOtherGamesProgress(saved, saving);
  EXPECT_TRUE(ReadAllLevelsFinished(saving));
  KeepOtherGamesProgress(Preferences(), saving);
  EXPECT_TRUE(ReadAllLevelsFinished(saving));
}

}  // namespace
}  // namespace tl
