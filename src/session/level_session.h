#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/move.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/move_history.h"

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
  // the cell codes to build: the level's own, or after the moves in progress each island on its
  // cell and the palettes' stock as stock codes on free cells. The saved moves of the level in
  // progress are read; a list that no longer replays is dropped with one warning to `log`, and
  // saved so.
  std::vector<std::string> Begin(PlayedLevel level, Preferences& preferences, DiagnosticLog& log);

  const PlayedLevel& level() const { return level_; }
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

  // Records a move the player completed and saves the list at once.
  void Record(rules::Move move);
  // Takes the last move back onto the redo list and saves; gives the move that takes it back on
  // the board. Nothing (and nothing changed) when there is none.
  std::optional<rules::Move> Undo();
  // Makes the last undone move again and saves; gives that move. Nothing when there is none.
  std::optional<rules::Move> Redo();
  // Forgets every move and saves the level as started afresh (a closed tutorial stays closed);
  // gives the moves that take them all back on the board, in the order to make them.
  std::vector<rules::Move> Restart();
  // Remembers that the player closed the tutorial, and saves it.
  void TutorialDismissed();
  // The level is won: from now on nothing is recorded.
  void Won();
  // Saves the win: the next level to play (0 after the last, which marks every level finished),
  // and for a table level the won levels, the furthest level and no moves in progress. One save.
  void SaveWin();
  // Makes level index `level` the one to play next time the screen is built, and saves.
  void ChooseLevel(int level);

 private:
  // The level's cells after replaying the moves in `history_`; nothing, with `why`, when they
  // no longer replay.
  std::optional<std::vector<std::string>> ReplayedCells(const LevelData& data,
                                                        std::string& why) const;
  // Writes the move list as the level in progress and saves, for a level that keeps progress.
  void Save();

  PlayedLevel level_;
  // The level's start as the move model plays it.
  rules::SolverLevel model_;
  Preferences* preferences_ = nullptr;
  MoveHistory history_;
  bool tutorialClosed_ = false;
  bool playing_ = true;
};

}  // namespace tl
