// The level controller's side of the level in progress: the saved move list, undo, redo,
// restart, the level select's records and the settings.
#include <algorithm>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/solver.h"
#include "session/level_carry.h"
#include "session/level_model.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// The cell code the level start reads for an island of `type` ("" for none): its type letter.
std::string CodeOf(rules::IslandType type) {
  static constexpr std::string_view kLetters = "PWFMKRGSNVC";
  for (char letter : kLetters)
    if (MainActivity::GetType(std::string_view(&letter, 1)) == rules::IslandTypeName(type))
      return std::string(1, letter);
  return "";
}

// Cell codes that build `board` as the level start reads them: each island on its cell (locked
// where the level's own code locks it), and every palette's stock as stock codes on free cells.
std::vector<std::string> CellsOf(const rules::SolverLevel& board,
                                 const std::vector<std::string>& level) {
  std::vector<std::string> cells(level.size(), "0");
  std::vector<size_t> free;
  for (size_t i = 0; i < cells.size() && i < board.cells.size(); ++i) {
    const rules::IslandType type = board.cells[i].type;
    if (type == rules::IslandType::None) {
      free.push_back(i);
      continue;
    }
    // Locked islands never move, so a locked code still names the island on its own cell.
    cells[i] = IsLockedCode(level[i]) ? level[i] : CodeOf(type);
  }
  size_t next = 0;
  for (size_t p = 0; p < rules::kPaletteCount; ++p)
    for (int32_t k = 0; k < board.stock[p] && next < free.size(); ++k)
      cells[free[next++]] = CodeOf(rules::kPaletteTypes[p]) + "S";
  return cells;
}

// `settings` with one field changed.
template <class Field>
Settings Changed(Settings settings, Field Settings::*field, Field value) {
  settings.*field = value;
  return settings;
}

}  // namespace

std::vector<std::string> MainActivity::ResumedCells(const std::vector<std::string>& cells,
                                                    bool carried) {
  Preferences& preferences = scene().preferences();
  const std::optional<LevelInProgress> saved = ReadLevelInProgress(preferences);
  const bool savedHere = saved && saved->level == levelNb;
  tutorialClosed_ = savedHere && saved->tutorialClosed;

  std::string why;
  if (!carried && savedHere && preferences.HasKey(kResumeMovesKey) &&
      !preferences.GetString(kResumeMovesKey))
    why = "the saved list is not a text";
  if (!carried && savedHere && why.empty()) {
    std::optional<std::vector<rules::Move>> moves = rules::ReadMoves(saved->moves, why);
    if (moves) history_.Restore(std::move(*moves), {});
  }
  if (history_.CanUndo() && why.empty()) {
    LevelData level;
    std::copy_n(cells.begin(), std::min<size_t>(cells.size(), kBoardCells), level.cells.begin());
    const std::optional<rules::SolverLevel> board =
        ReplayMoves(MoveModelOf(level), history_.done(), why);
    if (board) return CellsOf(*board, cells);
  }
  if (!why.empty()) {
    scene().log().Warning("the saved moves of level " + std::to_string(levelNb + 1) +
                          " no longer replay (" + why + "); the level starts afresh");
    history_.Clear();
    tutorialClosed_ = false;
    ClearLevelInProgress(preferences);
    preferences.Save();
  }
  return cells;
}

void MainActivity::SaveProgress() {
  if (customLevel) return;
  Preferences& preferences = scene().preferences();
  WriteLevelInProgress(preferences, {levelNb, MovesText(), tutorialClosed_});
  preferences.Save();
}

void MainActivity::RecordMove(rules::Move move) {
  if (levelEnding_) return;
  history_.Record(std::move(move));
  SaveProgress();
}

void MainActivity::TutorialDismissed() {
  if (tutorialClosed_ || levelEnding_) return;
  tutorialClosed_ = true;
  SaveProgress();
}

bool MainActivity::CanUndo() const {
  return !levelEnding_ && history_.CanUndo();
}

bool MainActivity::CanRedo() const {
  return !levelEnding_ && history_.CanRedo();
}

void MainActivity::Undo() {
  if (!CanUndo()) return;
  history_.Undo();
  ReloadKeepingHistory();
}

void MainActivity::Redo() {
  if (!CanRedo()) return;
  history_.Redo();
  ReloadKeepingHistory();
}

void MainActivity::ReloadKeepingHistory() {
  SaveProgress();
  Object& kept = scene().Create("LevelCarry");
  kept.KeepOnReload();
  LevelCarry& carry = kept.Add<LevelCarry>();
  carry.levelNb = levelNb;
  carry.done = history_.done();
  carry.undone = history_.undone();
  carry.timer = timer;
  ResetScene();
}

void MainActivity::Restart() {
  history_.Clear();
  if (!customLevel) {
    // The moves go; a tutorial the player closed stays closed.
    Preferences& preferences = scene().preferences();
    WriteLevelInProgress(preferences, {levelNb, "", tutorialClosed_});
    preferences.Save();
  }
  ResetScene();
}

void MainActivity::StartLevel(int level) {
  if (level < 0 || level >= kLevelCount) return;
  Preferences& preferences = scene().preferences();
  preferences.SetInt(kLevelNbKey, level);
  preferences.Save();
  ResetScene();
}

std::string MainActivity::SavedMoves() const {
  const std::optional<LevelInProgress> saved = ReadLevelInProgress(scene().preferences());
  return saved && saved->level == levelNb ? saved->moves : "";
}

int MainActivity::FurthestLevel() const {
  return ReadFurthestLevel(scene().preferences());
}

std::set<int> MainActivity::WonLevels() const {
  return ReadWonLevels(scene().preferences());
}

bool MainActivity::AllLevelsFinished() const {
  return ReadAllLevelsFinished(scene().preferences());
}

void MainActivity::RecordDrag(std::variant<int, std::string> from, std::optional<int> to) {
  rules::Move move;
  move.to = to;
  if (const int* cell = std::get_if<int>(&from)) {
    move.from = *cell;
  } else {
    move.palette = rules::PaletteOf(rules::IslandTypeFromName(std::get<std::string>(from)));
  }
  RecordMove(move);
}

std::optional<int> MainActivity::BoardPosition(const HexTile* tile) const {
  const HexGrid* grid = hexGrid.get();
  if (!grid || !tile) return std::nullopt;
  for (size_t i = 0; i < grid->hexTiles.size(); ++i)
    if (grid->hexTiles[i] == tile) return static_cast<int>(i);
  return std::nullopt;
}

Settings MainActivity::settings() const {
  return ReadSettings(scene().preferences());
}

void MainActivity::SetSettings(const Settings& settings) {
  Preferences& preferences = scene().preferences();
  WriteSettings(preferences, settings);
  preferences.Save();
  ApplySettings();
}

void MainActivity::SetMusicVolume(int percent) {
  SetSettings(Changed(settings(), &Settings::musicVolume, percent));
}

void MainActivity::SetEffectsVolume(int percent) {
  SetSettings(Changed(settings(), &Settings::effectsVolume, percent));
}

void MainActivity::SetMute(bool mute) {
  SetSettings(Changed(settings(), &Settings::mute, mute));
}

void MainActivity::SetShowGrid(bool show) {
  SetSettings(Changed(settings(), &Settings::showGrid, show));
}

void MainActivity::ApplySettings() {
  const Settings current = settings();
  AudioBackend& audio = scene().audio();
  const float mute = current.mute ? 0.0f : 1.0f;
  audio.SetGroupVolume(AudioGroup::Music, mute * static_cast<float>(current.musicVolume) / 100.0f);
  audio.SetGroupVolume(AudioGroup::Effects,
                       mute * static_cast<float>(current.effectsVolume) / 100.0f);
  showGrid_ = current.showGrid;
}

}  // namespace tl
