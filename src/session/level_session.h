#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/move.h"
#include "rules/solver.h"
#include "session/calendar_day.h"
#include "session/level_table.h"
#include "session/move_history.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {

class DiagnosticLog;
class Preferences;

// Which level is being played: a level of the table by its index, or a board given in its place
// (the evaluation tool's), which keeps no progress of its own.
struct PlayedLevel {
  // Index of the table's level, 0 to 49; also the level a given board stands in for.
  int32_t levelNb = 0;
  // The board played instead of the table's entry, if any.
  std::optional<LevelData> custom;
  // A level played instead of a stored one (a shared code's, the endless run's, the day's), kept
  // in progress under its own keys.
  std::optional<rules::Level> other;

  // The level's cells and requirements as it starts.
  LevelData Data() const;
  // True when the moves in progress and the level's win are kept in the saved progress.
  bool KeepsProgress() const { return !custom; }
};

// The saved level index to play, or 0 (with a warning to `log`) when it names no level.
int32_t StoredLevelNb(const Preferences& preferences, DiagnosticLog& log);

// The level being played and its move log: resumes the saved moves in progress, records every
// move, undo, redo and restart and saves the list after each, and records the win.
class LevelSession {
 public:
  // Begins `level` on the saved progress in `preferences` (which outlives the session) and gives
  // the level's start; the moves in progress, when the saved ones replay, stand in `history()`.
  // A list that no longer replays is dropped with one warning to `log`, and saved so.
  const rules::BoardState& Begin(PlayedLevel level, Preferences& preferences, DiagnosticLog& log);

  const PlayedLevel& level() const { return level_; }
  // The level as it stands after the moves made: cells, palettes' stock and requirements.
  const rules::BoardState& State() const { return states_[history_.done().size()]; }
  // The moves from the level start and the undone ones.
  const MoveHistory& history() const { return history_; }
  // The level's moves from its start in their text form.
  std::string MovesText() const { return rules::MovesText(history_.done()); }
  // The saved list of the level in progress, empty when none is saved for this level.
  std::string SavedMoves() const;
  // True when the player closed this level's tutorial before, so it stays closed.
  bool TutorialClosed() const { return tutorialClosed_; }

  // True until the level is won; afterwards no move is recorded or taken back.
  bool Playing() const { return playing_; }
  bool CanUndo() const { return playing_ && history_.CanUndo(); }
  bool CanRedo() const { return playing_ && history_.CanRedo(); }

  // Plays a move the player completed on the state, records it and saves the list at once.
  // Gives why the state refuses it (then nothing changed), or "" once it is recorded.
  std::string Record(rules::Move move);
  // Goes back to the state before the last move, which goes onto the redo list, and saves;
  // gives the move that turns the board into that state. Nothing (and nothing changed) when
  // there is none.
  std::optional<rules::Move> Undo();
  // Goes on to the state after the last undone move and saves; gives that move. Nothing when
  // there is none.
  std::optional<rules::Move> Redo();
  // Goes back to the level's start, forgets every move and saves (a closed tutorial stays
  // closed); gives the moves that turn the board back through the states passed, in order.
  std::vector<rules::Move> Restart();
  // Remembers that the player closed the tutorial, and saves it.
  void TutorialDismissed();
  // The level is won: from now on nothing is recorded.
  void Won();
  // Saves the win: the next level to play (0 after the last, which marks every level finished),
  // and for a table level the won levels, the furthest level and no moves in progress. One save.
  void SaveWin();
  // A hint was shown: for a daily puzzle, counted for its day before the next move, and saved.
  void HintShown();
  // The day of the daily puzzle being played, or nothing for any other level.
  std::optional<CalendarDay> DailyDay() const;
  // Today's UTC date as the game's clock gives it: a daily puzzle won on its own date keeps the
  // streak going, one of another day (the archive's) does not.
  void UseClock(std::function<CalendarDay()> today) { today_ = std::move(today); }
  // Makes level index `level` the one to play next time the screen is built, and saves.
  void ChooseLevel(int level);
  // The saved progress of the level played now: the stored level's, or the other level's.
  std::optional<LevelInProgress> SavedProgress() const;

 private:
  // Replays the moves in `history_` from the level's start into `states_`; false, with `why`
  // and only the start kept, when they no longer replay.
  bool Replay(std::string& why);
  // Writes the move list as the level in progress and saves, for a level that keeps progress.
  void Save();

  PlayedLevel level_;
  // The state at the level start, then after each move done and each move undone, in the order
  // they were made: the current state stands after the moves done.
  std::vector<rules::BoardState> states_ = std::vector<rules::BoardState>(1);
  Preferences* preferences_ = nullptr;
  MoveHistory history_;
  bool tutorialClosed_ = false;
  bool playing_ = true;
  std::function<CalendarDay()> today_ = TodayUtc;
};

}  // namespace tl
