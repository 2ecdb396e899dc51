#include "session/level_session.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/preferences.h"
#include "rules/island_types.h"
#include "rules/solver.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/level_hand_off.h"
#include "session/level_model.h"
#include "session/move_text.h"
#include "session/saved_moves.h"
#include "session/saved_progress.h"

namespace tl {

LevelData PlayedLevel::Data() const {
  if (other) return DataOf(*other);
  return custom ? *custom : LevelTable().at(static_cast<size_t>(levelNb));
}

int32_t StoredLevelNb(const Preferences& preferences, DiagnosticLog& log) {
  const std::optional<int> stored = preferences.GetInt(kLevelNbKey);
  // With no number saved the first level starts without a warning; only a number out of range is
  // logged.
  if (!stored) return 0;
  if (*stored < 0 || *stored >= kLevelCount) {
    log.Warning("saved level number " + std::to_string(*stored) +
                " names no level; starting the first level");
    return 0;
  }
  return *stored;
}

const rules::BoardState& LevelSession::Begin(PlayedLevel level, Preferences& preferences,
                                             DiagnosticLog& log) {
  level_ = std::move(level);
  preferences_ = &preferences;
  history_.Clear();
  tutorialClosed_ = false;
  playing_ = true;
  states_.assign(1, StateOf(level_.Data()));
  if (!level_.KeepsProgress()) return states_.front();

  const std::optional<LevelInProgress> saved = SavedProgress();
  const bool savedHere = saved && saved->level == level_.levelNb;
  tutorialClosed_ = savedHere && saved->tutorialClosed;

  std::string why;
  const std::string_view movesKey = level_.other ? kOtherMovesKey : kResumeMovesKey;
  if (savedHere && preferences.HasKey(movesKey) && !preferences.GetString(movesKey))
    why = "the saved list is not a text";
  if (savedHere && why.empty()) {
    std::optional<std::vector<rules::Move>> moves = ReadMoves(saved->moves, why);
    if (moves) history_.Restore(std::move(*moves), {});
  }
  if (history_.CanUndo() && why.empty() && Replay(why)) return states_.front();
  if (!why.empty()) {
    const std::string name =
        level_.other ? level_.other->title : "level " + std::to_string(level_.levelNb);
    log.Warning("the saved moves of " + name + " no longer replay (" + why +
                "); the level starts afresh");
    history_.Clear();
    tutorialClosed_ = false;
    if (level_.other)
      WriteOtherLevel(preferences, {*level_.other, "", false});
    else
      ClearLevelInProgress(preferences);
    preferences.Save();
  }
  return states_.front();
}

bool LevelSession::Replay(std::string& why) {
  states_.resize(1);
  if (ReplayStates(states_, history_.done(), why)) return true;
  states_.resize(1);
  return false;
}

std::optional<LevelInProgress> LevelSession::SavedProgress() const {
  if (!preferences_) return std::nullopt;
  if (!level_.other) return ReadLevelInProgress(*preferences_);
  const std::optional<OtherLevel> saved = ReadOtherLevel(*preferences_);
  if (!saved || !saved->level.SameBoard(*level_.other)) return std::nullopt;
  return LevelInProgress{level_.levelNb, saved->moves, saved->tutorialClosed};
}

std::string LevelSession::SavedMoves() const {
  const std::optional<LevelInProgress> saved = SavedProgress();
  return saved && saved->level == level_.levelNb ? saved->moves : "";
}

void LevelSession::Save() {
  if (!preferences_ || !level_.KeepsProgress()) return;
  Preferences& preferences = *preferences_;
  if (const std::optional<rules::Level>& other = level_.other) {
    WriteOtherLevel(
        preferences,
        {*other, MovesToSave(states_.front(), history_.done(), preferences), tutorialClosed_});
    // The day's result follows its moves, so a day played and not won says how far it got; a
    // past day played from the archive counts as played only.
    if (const std::optional<CalendarDay> day = DailyDay()) {
      if (*day == today_())
        WriteDailyRecord(preferences, DailyPlayed(ReadDailyRecord(preferences), *day,
                                                  static_cast<int>(history_.done().size())));
      DailyStats stats = ReadDailyStats(preferences);
      StatsPlayed(stats, *day);
      WriteDailyStats(preferences, stats);
    }
  } else {
    WriteLevelInProgress(
        preferences, {level_.levelNb, MovesToSave(states_.front(), history_.done(), preferences),
                      tutorialClosed_});
  }
  preferences.Save();
}

std::string LevelSession::Record(rules::Move move) {
  if (!playing_) return "the level has ended";
  rules::MoveOutcome made = rules::Apply(State(), move);
  if (!made.next) return made.refused;
  // A new move leaves nothing to redo: the undone states go.
  states_.resize(history_.done().size() + 1);
  states_.push_back(std::move(*made.next));
  history_.Record(std::move(move));
  Save();
  return "";
}

std::optional<rules::Move> LevelSession::Undo() {
  if (!CanUndo()) return std::nullopt;
  const size_t made = history_.done().size();
  history_.Undo();
  Save();
  return rules::MoveBetween(states_[made], states_[made - 1]);
}

std::optional<rules::Move> LevelSession::Redo() {
  if (!CanRedo()) return std::nullopt;
  const size_t made = history_.done().size();
  history_.Redo();
  Save();
  return rules::MoveBetween(states_[made], states_[made + 1]);
}

std::vector<rules::Move> LevelSession::Restart() {
  std::vector<rules::Move> back;
  for (size_t made = history_.done().size(); made > 0; --made)
    if (std::optional<rules::Move> move = rules::MoveBetween(states_[made], states_[made - 1]))
      back.push_back(*move);
  history_.Clear();
  states_.resize(1);
  Save();
  return back;
}

void LevelSession::TutorialDismissed() {
  if (tutorialClosed_ || !playing_) return;
  tutorialClosed_ = true;
  Save();
}

void LevelSession::Won() {
  // CanUndo, CanRedo, Record and TutorialDismissed all test this flag; Begin sets it again.
  playing_ = false;
}

void LevelSession::SaveWin() {
  if (!preferences_) return;
  Preferences& preferences = *preferences_;
  if (const std::optional<rules::Level>& other = level_.other) {
    // The day's result, or the endless run's next level; the stored levels come back next.
    if (const std::optional<CalendarDay> day = DailyDay()) {
      const int moves = static_cast<int>(history_.done().size());
      const int fewest = other->knownWin.empty() ? moves : static_cast<int>(other->knownWin.size());
      // Only a day won on its own date moves the streak on.
      const bool onItsDay = *day == today_();
      if (onItsDay)
        WriteDailyRecord(preferences, DailyWon(ReadDailyRecord(preferences), *day, moves));
      DailyStats stats = ReadDailyStats(preferences);
      StatsWon(stats, *day, moves, fewest, onItsDay);
      WriteDailyStats(preferences, stats);
    }
    if (other->origin.kind == rules::LevelOrigin::Kind::Generated)
      WriteEndless(preferences, other->origin.difficulty, static_cast<int>(other->origin.seed) + 1);
    ClearOtherLevel(preferences);
    preferences.Save();
    return;
  }
  const int32_t levelNb = level_.levelNb;
  preferences.SetInt(kLevelNbKey, LevelAfterWin(level_).levelNb);
  // The saved level number stays 0 to 49; that every level was finished is kept beside it.
  if (levelNb == kLevelCount - 1) preferences.SetInt(kAllLevelsFinishedKey, 1);
  // One save: a kill leaves either the won level's moves or the next level, never neither.
  if (level_.KeepsProgress()) {
    AddWonLevel(preferences, levelNb);
    RaiseFurthestLevel(preferences, std::min(levelNb + 1, kLevelCount - 1));
    if (std::optional<LevelInProgress> saved = ReadLevelInProgress(preferences);
        saved && saved->level == levelNb)
      ClearLevelInProgress(preferences);
  }
  preferences.Save();
}

std::optional<CalendarDay> LevelSession::DailyDay() const {
  const std::optional<rules::Level>& other = level_.other;
  if (!other || other->origin.kind != rules::LevelOrigin::Kind::Daily) return std::nullopt;
  return DayFromNumber(static_cast<int64_t>(other->origin.seed));
}

void LevelSession::HintShown() {
  const std::optional<CalendarDay> day = DailyDay();
  if (!preferences_ || !playing_ || !day) return;
  DailyStats stats = ReadDailyStats(*preferences_);
  StatsHinted(stats, *day, static_cast<int>(history_.done().size()) + 1);
  WriteDailyStats(*preferences_, stats);
  preferences_->Save();
}

void LevelSession::ChooseLevel(int level) {
  if (!preferences_ || level < 0 || level >= kLevelCount) return;
  preferences_->SetInt(kLevelNbKey, level);
  // A stored level chosen leaves the other level behind.
  ClearOtherLevel(*preferences_);
  preferences_->Save();
}

}  // namespace tl
