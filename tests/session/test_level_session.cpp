#include "session/level_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "session/level_model.h"
#include "session/move_text.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// Level 3 (index 2): rivers and a path from the palettes onto free cells.
constexpr int kLevel = 2;

// The table level `kLevel` as the session plays it.
const PlayedLevel kTableLevel{kLevel, std::nullopt, std::nullopt};

rules::Move Read(const std::string& text) {
  std::string why;
  return ReadMove(text, why).value();
}

// The moves in progress of the table level `kLevel` as the session has saved them.
std::string SavedList(const Preferences& preferences) {
  const std::optional<LevelInProgress> saved = ReadLevelInProgress(preferences);
  return saved && saved->level == kLevel ? saved->moves : "<none>";
}

// Every step of the move log is saved at once, and a session begun on the saved list builds the
// same board as one that made the moves.
TEST(LevelSession, EveryStepIsSavedAndASavedListResumesTheSameBoard) {
  Preferences preferences;
  DiagnosticLog log;
  LevelSession played;
  const std::vector<rules::SolverCell> start = played.Begin(kTableLevel, preferences, log).cells;
  struct Step {
    const char* move;
    const char* saved;
    bool canUndo;
    bool canRedo;
  };
  const Step steps[] = {
      {"river>14", "river>14", true, false}, {"river>15", "river>14;river>15", true, false},
      {"undo", "river>14", true, true},      {"redo", "river>14;river>15", true, false},
      {"undo", "river>14", true, true},      {"path>26", "river>14;path>26", true, false},
      {"restart", "", false, false},         {"redo", "", false, false},
      {"river>24", "river>24", true, false},
  };
  for (const Step& step : steps) {
    const rules::Move move = Read(step.move);
    if (move.action == rules::MoveAction::Undo) {
      played.Undo();
    } else if (move.action == rules::MoveAction::Redo) {
      played.Redo();
    } else if (move.action == rules::MoveAction::Restart) {
      played.Restart();
    } else {
      played.Record(move);
    }
    EXPECT_EQ(SavedList(preferences), step.saved) << step.move;
    EXPECT_EQ(played.MovesText(), step.saved) << step.move;
    EXPECT_EQ(played.CanUndo(), step.canUndo) << step.move;
    EXPECT_EQ(played.CanRedo(), step.canRedo) << step.move;
  }

  LevelSession resumed;
  EXPECT_EQ(resumed.Begin(kTableLevel, preferences, log).cells, start)
      << "the session begins at the level start";
  const rules::BoardState& state = resumed.State();
  EXPECT_EQ(resumed.MovesText(), "river>24");
  EXPECT_NE(state.cells, start);
  EXPECT_EQ(state.cells[24].type, rules::IslandType::River);
  EXPECT_EQ(state.cells, played.State().cells);
  EXPECT_EQ(state.stock, played.State().stock);
  EXPECT_TRUE(log.lines().empty());
}

// The session plays each move on its state and refuses what the state does not allow; undo,
// redo and restart go back and forth through the states of the log and give the move that shows
// each change on the board.
TEST(LevelSession, UndoRedoAndRestartStepThroughTheStatesOfTheLog) {
  Preferences preferences;
  DiagnosticLog log;
  LevelSession session;
  const rules::BoardState start = session.Begin(kTableLevel, preferences, log);
  EXPECT_EQ(session.Record(Read("river>14")), "");
  const rules::BoardState one = session.State();
  EXPECT_EQ(one.cells[14].type, rules::IslandType::River);
  EXPECT_EQ(session.Record(Read("path>14")), "cell 14 is taken");
  EXPECT_EQ(session.MovesText(), "river>14");
  EXPECT_EQ(session.Record(Read("river>15")), "");

  EXPECT_EQ(rules::MoveText(session.Undo().value()), "15>palette");
  EXPECT_EQ(session.State().cells, one.cells);
  EXPECT_EQ(session.State().stock, one.stock);
  EXPECT_EQ(rules::MoveText(session.Redo().value()), "river>15");
  EXPECT_EQ(session.State().cells[15].type, rules::IslandType::River);

  std::vector<std::string> back;
  for (const rules::Move& move : session.Restart()) back.push_back(rules::MoveText(move));
  EXPECT_EQ(back, (std::vector<std::string>{"15>palette", "14>palette"}));
  EXPECT_EQ(session.State().cells, start.cells);
  EXPECT_EQ(session.State().stock, start.stock);
  EXPECT_FALSE(session.Redo());
}

// A saved list that does not replay on its level is dropped with one warning, and so saved; one
// saved for another level is left alone.
TEST(LevelSession, AListThatNoLongerReplaysIsDroppedWithOneWarning) {
  struct Case {
    int savedLevel;
    const char* moves;
    bool dropped;
  };
  const Case cases[] = {
      {kLevel, "river>14;river>14", true},
      {kLevel, "undo", true},
      {kLevel, "37>38", true},
      {kLevel, "river>14", false},
      {kLevel + 1, "river>14;river>14", false},
  };
  for (const Case& c : cases) {
    Preferences preferences;
    WriteLevelInProgress(preferences, {c.savedLevel, c.moves, true});
    DiagnosticLog log;
    LevelSession session;
    session.Begin(kTableLevel, preferences, log);
    EXPECT_EQ(log.lines().size(), c.dropped ? 1u : 0u) << c.moves;
    EXPECT_EQ(ReadLevelInProgress(preferences).has_value(), !c.dropped) << c.moves;
    EXPECT_EQ(session.TutorialClosed(), c.savedLevel == kLevel && !c.dropped) << c.moves;
  }
}

// Once won nothing more is recorded; the win saves the next level and clears the moves, while a
// board played in a level's place keeps no progress.
TEST(LevelSession, TheWinSavesTheNextLevelAndAGivenBoardKeepsNoProgress) {
  Preferences preferences;
  DiagnosticLog log;
  LevelSession table;
  table.Begin(kTableLevel, preferences, log);
  table.Record(Read("river>14"));
  table.Won();
  table.Record(Read("river>15"));
  EXPECT_EQ(table.MovesText(), "river>14");
  EXPECT_FALSE(table.CanUndo());
  table.SaveWin();
  EXPECT_EQ(preferences.GetInt(kLevelNbKey), kLevel + 1);
  EXPECT_FALSE(ReadLevelInProgress(preferences).has_value());
  EXPECT_EQ(ReadWonLevels(preferences), std::set<int>{kLevel});

  Preferences other;
  LevelSession given;
  const LevelData board = LevelTable()[0];
  const rules::BoardState& state = given.Begin({kLevel, board, std::nullopt}, other, log);
  EXPECT_EQ(state.cells, StateOf(board).cells);
  given.Record(Read("path>37"));
  EXPECT_FALSE(ReadLevelInProgress(other).has_value());
  given.SaveWin();
  EXPECT_TRUE(ReadWonLevels(other).empty());
}

}  // namespace
}  // namespace tl
