// The endless runs, one for each difficulty: each keeps its own place, an older save's one count
// belongs to its difficulty's run, and two games sharing a folder keep each run's further place.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/preferences.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

using rules::Difficulty;

constexpr std::array kAll = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard,
                             Difficulty::Expert};

// Each run's next level number, easy to expert.
std::array<int, 4> Runs(const Preferences& preferences) {
  std::array<int, 4> runs{};
  for (size_t k = 0; k < kAll.size(); ++k) runs[k] = ReadEndlessLevel(preferences, kAll[k]);
  return runs;
}

// A store as an older game saved it: one count, of the run at `difficulty`.
Preferences OlderSave(Difficulty difficulty, int count) {
  Preferences store;
  store.SetInt(kEndlessDifficultyKey, static_cast<int>(difficulty));
  store.SetInt(kEndlessLevelKey, count);
  return store;
}

TEST(EndlessRuns, EachDifficultyKeepsItsOwnPlace) {
  Preferences store;
  EXPECT_EQ(Runs(store), (std::array{0, 0, 0, 0}));
  WriteEndless(store, Difficulty::Easy, 1);
  EXPECT_EQ(Runs(store), (std::array{1, 0, 0, 0})) << "a win at easy leaves expert at its start";
  WriteEndless(store, Difficulty::Expert, 3);
  WriteEndless(store, Difficulty::Easy, 2);
  EXPECT_EQ(Runs(store), (std::array{2, 0, 0, 3}));
  EXPECT_EQ(ReadEndlessDifficulty(store), Difficulty::Easy);
}

TEST(EndlessRuns, AnOlderSavesCountIsItsDifficultysRunAndStaysSoAfterAnotherIsWon) {
  Preferences store = OlderSave(Difficulty::Hard, 4);
  EXPECT_EQ(Runs(store), (std::array{0, 0, 4, 0}));
  WriteEndless(store, Difficulty::Expert, 1);
  EXPECT_EQ(Runs(store), (std::array{0, 0, 4, 1}));
  EXPECT_EQ(ReadEndlessDifficulty(store), Difficulty::Expert);
  EXPECT_FALSE(store.HasKey(kEndlessLevelKey)) << "the older count is kept under its run's key";
  EXPECT_EQ(store.GetInt(kEndlessRunKeys[2]), 4);
}

// Two games on one folder: the save keeps the higher count of each run, in either form, and its
// own difficulty last won.
TEST(EndlessRuns, ASaveKeepsEachRunsFurtherPlace) {
  struct Case {
    std::string name;
    Preferences saved;
    Preferences saving;
    std::array<int, 4> runs;
    Difficulty last;
  };
  Preferences easyAhead;
  WriteEndless(easyAhead, Difficulty::Expert, 1);
  WriteEndless(easyAhead, Difficulty::Easy, 5);
  Preferences expertAhead;
  WriteEndless(expertAhead, Difficulty::Easy, 2);
  WriteEndless(expertAhead, Difficulty::Expert, 3);
  Case cases[] = {
      {"each further on one side", easyAhead, expertAhead, {5, 0, 0, 3}, Difficulty::Expert},
      {"both older saves",
       OlderSave(Difficulty::Normal, 6),
       OlderSave(Difficulty::Easy, 2),
       {2, 6, 0, 0},
       Difficulty::Easy},
      {"an older save behind",
       OlderSave(Difficulty::Expert, 1),
       expertAhead,
       {2, 0, 0, 3},
       Difficulty::Expert},
      {"an older save ahead",
       OlderSave(Difficulty::Easy, 9),
       expertAhead,
       {9, 0, 0, 3},
       Difficulty::Expert},
      {"nothing saved",
       Preferences(),
       OlderSave(Difficulty::Hard, 4),
       {0, 0, 4, 0},
       Difficulty::Hard},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeepOtherGamesProgress(c.saved, c.saving);
    EXPECT_EQ(Runs(c.saving), c.runs);
    EXPECT_EQ(ReadEndlessDifficulty(c.saving), c.last);
  }
}

}  // namespace
}  // namespace tl
