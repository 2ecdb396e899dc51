#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/board_report.h"
#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"
#include "tests/app/board_print.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Everything a player sees of the board of `session`.
std::string BoardPrint(const PlaySession& session) {
  return test::BoardPrint(session.scene());
}

std::string BoardAfter(int level, const std::string& moves) {
  PlaySession session(level);
  session.Play(ParseMoves(moves));
  return BoardPrint(session);
}

// A fresh data folder per test.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tl-resume-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string PreferencesText() const {
    std::ifstream in(folder / kPreferencesFileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WritePreferences(const std::string& text) const {
    std::ofstream(folder / kPreferencesFileName, std::ios::binary) << text;
  }
  // One `play --data-dir` run against the folder.
  CommandOutcome Play(int level, const std::string& moves) const {
    return RunCommand({"play", "--level", std::to_string(level), "--moves", moves, "--data-dir",
                       folder.string(), "--json"});
  }

  fs::path folder;
};

// Undone moves leave the board exactly as if they had never been made; redo brings them back,
// a new move forgets what could be redone, restart starts from the level start.
TEST(UndoRedo, BoardsEqualTheListsWithTheUndoneMovesLeftOut) {
  struct Case {
    int level;
    const char* moves;
    const char* without;
  };
  const Case cases[] = {
      {1, "river>27;undo", ""},
      {1, "undo;redo;river>27", "river>27"},
      {1, "river>27;river>28;undo;undo;redo", "river>27"},
      {1, "river>27;river>28;undo;redo", "river>27;river>28"},
      {1, "river>27;undo;river>28;redo", "river>28"},
      {1, "river>27;river>28;path>37;undo;undo;river>39", "river>27;river>39"},
      {1, "river>27;restart;river>28", "river>28"},
      {1, "river>27;river>28;restart;undo;redo", ""},
      {2, "river>14;14>palette;undo", "river>14"},
      {2, "river>14;14>palette;undo;undo;redo;redo", ""},
      {2, "river>14;14>15;undo", "river>14"},
      {30, "53>39;54>50;river>3;undo;undo", "53>39"},
      {30, "path>34;path>35;34>palette;undo;34>36", "path>34;path>35;34>36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    EXPECT_EQ(BoardAfter(c.level, c.moves), BoardAfter(c.level, c.without));
  }
}

TEST(UndoRedo, OfferedOnlyWhileTheLevelIsPlayedAndHasMoves) {
  PlaySession session(1);
  EXPECT_FALSE(session.level().CanUndo());
  session.Play(ParseMoves("river>27;river>28"));
  EXPECT_TRUE(session.level().CanUndo());
  EXPECT_FALSE(session.level().CanRedo());
  session.Play(ParseMoves("undo"));
  EXPECT_TRUE(session.level().CanUndo());
  EXPECT_TRUE(session.level().CanRedo());
  EXPECT_EQ(session.level().session().MovesText(), "river>27");
  // The rebuilt screen goes on with the same game: no second game start is reported.
  EXPECT_EQ(session.analytics().events().size(), 1u);

  // The first level ends with its one move: nothing is offered once it has.
  PlaySession won(0);
  won.Play(ParseMoves("path>37;undo"));
  EXPECT_TRUE(won.LevelEnded());
  EXPECT_FALSE(won.level().CanUndo());
  EXPECT_EQ(won.movesMade(), 1);
}

TEST(UndoRedo, TheJsonTellsWhatCanBeUndoneRedoneAndWhatIsSaved) {
  const CommandOutcome run =
      RunCommand({"play", "--level", "1", "--moves", "river>27;river>28;undo", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("movesMade":3,"canUndo":true,"canRedo":true,)"
                                 R"("resumeMoves":"river>27",)"));
}

// A level half played with a data folder, then started again, shows the same board; the rest of
// its moves then win it, and winning forgets the moves in progress.
TEST_F(DataFolder, AHalfPlayedLevelResumesWithTheSameBoard) {
  struct Case {
    int level;
    const char* firstHalf;
    const char* secondHalf;
  };
  const Case cases[] = {
      {2, "river>14;river>15;river>24;path>26;river>36", "path>37;river>48;river>57;river>58"},
      {5, "river>4;river>13;forest>15;forest>24;13>palette;river>13;path>25",
       "path>37;forest>45;path>46;river>55;forest>57;river>67"},
      {30,
       "river>3;river>4;river>13;river>16;river>23;river>27;path>34;path>35;path>36;path>37;53>39;"
       "forest>40",
       "river>45;path>48;village>49;54>50;forest>51;path>54;river>55;village>58;path>59;path>60;"
       "forest>61;river>67"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    fs::remove_all(folder);
    const CommandOutcome half = Play(c.level, c.firstHalf);
    ASSERT_EQ(half.status, 0) << half.err;
    EXPECT_THAT(PreferencesText(), HasSubstr("resumeLevel=" + std::to_string(c.level)));

    PlaySession resumed(c.level, folder);
    EXPECT_EQ(BoardPrint(resumed), BoardAfter(c.level, c.firstHalf));
    EXPECT_EQ(resumed.level().session().SavedMoves(), resumed.level().session().MovesText());
    EXPECT_TRUE(resumed.level().CanUndo());

    const CommandOutcome rest = Play(c.level, c.secondHalf);
    ASSERT_EQ(rest.status, 0) << rest.err;
    EXPECT_THAT(rest.out, HasSubstr(R"("won":true)"));
    EXPECT_THAT(rest.out, HasSubstr(R"("resumeMoves":"")"));
    EXPECT_THAT(PreferencesText(), Not(HasSubstr("resumeMoves")));
    EXPECT_THAT(PreferencesText(), HasSubstr("levelNb=" + std::to_string(c.level + 1)));
  }
}

TEST_F(DataFolder, ACorruptOrStaleSavedListStartsTheLevelAfreshWithOneWarning) {
  const std::string fresh = BoardAfter(2, "");
  for (const char* saved :
       {"river>14;bogus", "37>38", "river>14;river>14", "undo", "60>palette", "forest>3", "5"}) {
    SCOPED_TRACE(saved);
    // A list of the wrong kind is as stale as a list that no longer replays.
    const std::string value = saved == std::string("5") ? "5" : "\"" + std::string(saved) + "\"";
    WritePreferences("levelNb=2\nresumeLevel=2\nresumeMoves=" + value + "\n");
    std::ostringstream warnings;
    PlaySession session(2, folder, &warnings);
    EXPECT_EQ(BoardPrint(session), fresh);
    const std::string text = warnings.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_THAT(text, HasSubstr("the saved moves of level 2 no longer replay"));
    EXPECT_FALSE(session.level().CanUndo());
    ASSERT_TRUE(session.SaveProgress());
    EXPECT_THAT(PreferencesText(), Not(HasSubstr("resumeMoves")));
  }
}

TEST_F(DataFolder, AMoveThatCannotBeMadeWritesNothing) {
  const CommandOutcome run = Play(2, "river>14;99>3");
  EXPECT_EQ(run.status, 2);
  const CommandOutcome bad = Play(2, "river>14;3>4");
  EXPECT_EQ(bad.status, 2);
  EXPECT_FALSE(fs::exists(folder / kPreferencesFileName));
}

TEST_F(DataFolder, AClosedTutorialStaysClosedWhenTheLevelResumes) {
  // The tutorial opens once the opening zoom has ended, a little after three seconds.
  constexpr float kPastTheOpening = 3.5f;
  const auto tutorialShown = [](const PlaySession& session) {
    const TutorialManager* tutorials = session.scene().FindSingle<TutorialManager>();
    return tutorials && tutorials->panel && tutorials->panel->Shown();
  };
  {
    PlaySession session(1, folder);
    RunFor(session.scene(), kPastTheOpening, 1.0f / 60.0f);
    ASSERT_TRUE(tutorialShown(session));
    CloseOpenTutorialPanel(PlayScreen(session.scene()), 1.0f / 60.0f);
    EXPECT_FALSE(tutorialShown(session));
    ASSERT_TRUE(session.SaveProgress());
  }
  PlaySession resumed(1, folder);
  RunFor(resumed.scene(), kPastTheOpening, 1.0f / 60.0f);
  EXPECT_FALSE(tutorialShown(resumed));
  // A restart forgets the moves, not the closed tutorial.
  resumed.Play(ParseMoves("river>27;restart"));
  RunFor(resumed.scene(), kPastTheOpening, 1.0f / 60.0f);
  EXPECT_FALSE(tutorialShown(resumed));
  EXPECT_EQ(resumed.level().session().SavedMoves(), "");

  PlaySession other(2, folder);
  RunFor(other.scene(), kPastTheOpening, 1.0f / 60.0f);
  EXPECT_TRUE(tutorialShown(other));
}

TEST_F(DataFolder, SettingsSurviveARestartAndScaleTheMix) {
  {
    PlaySession session(0, folder);
    SettingsStore& store = session.settings();
    EXPECT_EQ(store.Current().musicVolume, 100);
    EXPECT_FALSE(store.Current().showGrid);
    store.SetMusicVolume(30);
    store.SetEffectsVolume(140);
    store.SetShowGrid(true);
    ASSERT_TRUE(session.SaveProgress());
  }
  PlaySession again(0, folder);
  const Settings settings = again.settings().Current();
  EXPECT_EQ(settings.musicVolume, 30);
  EXPECT_EQ(settings.effectsVolume, 100);
  EXPECT_FALSE(settings.mute);
  EXPECT_TRUE(settings.showGrid);
  // With the grid setting on, the board's cell outlines stay shown between drags.
  const HexGrid* grid = again.scene().FindSingle<HexGrid>();
  ASSERT_NE(grid, nullptr);
  again.scene().Frame(1.0f / 60.0f);
  EXPECT_TRUE(grid->object().Shown());
  again.settings().SetShowGrid(false);
  again.Play(ParseMoves("path>10"));
  EXPECT_FALSE(grid->object().Shown());

  AudioSource music;
  music.group = AudioGroup::Music;
  music.volume = 0.5f;
  AudioSource effect;
  EXPECT_FLOAT_EQ(again.scene().audio().EffectiveVolume(music), 0.15f);
  EXPECT_FLOAT_EQ(again.scene().audio().EffectiveVolume(effect), 1.0f);
  again.settings().SetMute(true);
  EXPECT_FLOAT_EQ(again.scene().audio().EffectiveVolume(music), 0.0f);
  EXPECT_FLOAT_EQ(again.scene().audio().EffectiveVolume(effect), 0.0f);
}

// After the last level the saved level number starts over, and that all were finished is kept.
TEST_F(DataFolder, WinningTheLastLevelRecordsThatAllWereFinished) {
  const CommandOutcome run =
      Play(49,
           "forest>12;forest>13;forest>22;forest>24;forest>26;forest>27;forest>33;path>34;"
           "forest>35;forest>36;path>37;path>45;path>47;path>56;path>57");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("storedLevel":0,)"));
  PlaySession next(0, folder);
  const Preferences& saved = next.scene().preferences();
  EXPECT_TRUE(ReadAllLevelsFinished(saved));
  EXPECT_EQ(ReadWonLevels(saved), std::set<int>{49});
  EXPECT_EQ(ReadFurthestLevel(saved), 49);
}

// A file edited on Windows and strewn with keys the game never wrote: the level resumes, the
// strays go with the load's one warning and the next save writes the game's own keys only.
TEST_F(DataFolder, StrayKeysAreDroppedAndWindowsLineEndingsRead) {
  WritePreferences(
      "levelNb=2\r\nresumeLevel=2\r\nresumeMoves=\"river>14\"\r\njunk=1\r\n"
      "furthestLevel=2\r\nwindow.size=\"540x960\"\r\nmusicVolume=40\r\n");
  const CommandOutcome run = Play(2, "river>15");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("line 4: not a key the game keeps (and 1 more bad line)"));
  EXPECT_THAT(run.out, HasSubstr(R"("resumeMoves":"river>14;river>15")"));
  EXPECT_EQ(PreferencesText(),
            "furthestLevel=2\nlevelNb=2\nmusicVolume=40\nresumeLevel=2\n"
            "resumeMoves=\"river>14;river>15\"\nresumeTutorialClosed=0\n");
}

}  // namespace
}  // namespace tl
