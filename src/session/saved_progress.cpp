#include "session/saved_progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "session/daily_record.h"
#include "session/level_table.h"
#include "session/other_level.h"
#include "session/saved_record.h"
#include "session/window_placement.h"

namespace tl {
namespace {

bool IsLevel(int level) {
  return level >= 0 && level < kLevelCount;
}

// The keys of the level in progress, forgotten together.
constexpr std::array kLevelInProgressKeys = {kResumeLevelKey, kResumeMovesKey,
                                             kResumeTutorialClosedKey};

// The saved level index under `key` (0 to 49), or `fallback` when none is saved there.
int LevelWithin(const Preferences& preferences, std::string_view key, int fallback) {
  return RecordReader(preferences).Within(key, 0, kLevelCount - 1, fallback);
}

// Of two games' daily records, the one further on: a later day, or on one day a win over none
// and the fewer moves of two wins; the best streak is the higher of both.
DailyRecord FurtherDailyRecord(const DailyRecord& saved, const DailyRecord& own) {
  const bool savedFurther = saved.day > own.day || (saved.day == own.day && saved.won &&
                                                    (!own.won || saved.moves < own.moves));
  DailyRecord further = savedFurther ? saved : own;
  further.bestStreak = std::max(saved.bestStreak, own.bestStreak);
  return further;
}

}  // namespace

std::span<const std::string_view> SavedKeys() {
  static const std::vector<std::string_view> kKeys = [] {
    std::vector<std::string_view> keys = {
        kLevelNbKey,       kResumeLevelKey,   kResumeMovesKey,       kResumeTutorialClosedKey,
        kWonLevelsKey,     kFurthestLevelKey, kAllLevelsFinishedKey, kMusicVolumeKey,
        kEffectsVolumeKey, kMuteKey,          kShowGridKey,
    };
    for (std::span<const std::string_view> more :
         {DailyRecordKeys(), OtherLevelKeys(), WindowPlacementKeys()})
      keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  }();
  return kKeys;
}

std::unique_ptr<Preferences> OpenSavedProgress(const std::filesystem::path& folder,
                                               WarningCallback warn) {
  auto preferences =
      std::make_unique<Preferences>(folder / kPreferencesFileName, std::move(warn), SavedKeys());
  preferences->MergeOnSave(KeepOtherGamesProgress);
  return preferences;
}

void KeepOtherGamesProgress(const Preferences& saved, Preferences& saving) {
  const std::set<int> ownWins = ReadWonLevels(saving);
  for (int level : ReadWonLevels(saved))
    if (!ownWins.contains(level)) AddWonLevel(saving, level);
  // The furthest level the other game recorded (a win records it); its level to play is its own.
  if (const std::optional<int> furthest = saved.GetInt(kFurthestLevelKey))
    RaiseFurthestLevel(saving, *furthest);
  if (ReadAllLevelsFinished(saved)) RecordWriter(saving).Flag(kAllLevelsFinishedKey, true);
  const DailyRecord own = ReadDailyRecord(saving);
  const DailyRecord further = FurtherDailyRecord(ReadDailyRecord(saved), own);
  if (further != own) WriteDailyRecord(saving, further);
  KeepFurtherEndlessRuns(saved, saving);
}

std::optional<LevelInProgress> ReadLevelInProgress(const Preferences& preferences) {
  const RecordReader saved(preferences);
  const int level = LevelWithin(preferences, kResumeLevelKey, -1);
  if (!IsLevel(level)) return std::nullopt;
  LevelInProgress progress;
  progress.level = level;
  progress.moves = saved.Text(kResumeMovesKey).value_or("");
  progress.tutorialClosed = saved.Flag(kResumeTutorialClosedKey);
  return progress;
}

void WriteLevelInProgress(Preferences& preferences, const LevelInProgress& progress) {
  RecordWriter saving(preferences);
  saving.Number(kResumeLevelKey, progress.level);
  saving.Text(kResumeMovesKey, progress.moves);
  saving.Flag(kResumeTutorialClosedKey, progress.tutorialClosed);
}

void ClearLevelInProgress(Preferences& preferences) {
  RecordWriter(preferences).Clear(kLevelInProgressKeys);
}

std::set<int> ReadWonLevels(const Preferences& preferences) {
  std::set<int> won;
  const std::string text = preferences.GetString(kWonLevelsKey).value_or("");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int level = -1;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, level);
    if (error == std::errc() && stop == last && IsLevel(level)) won.insert(level);
    start = end + 1;
  }
  return won;
}

void AddWonLevel(Preferences& preferences, int level) {
  std::set<int> won = ReadWonLevels(preferences);
  if (IsLevel(level)) won.insert(level);
  std::string text;
  for (int entry : won) text += (text.empty() ? "" : ",") + std::to_string(entry);
  preferences.SetString(kWonLevelsKey, text);
}

int ReadFurthestLevel(const Preferences& preferences) {
  return std::max(LevelWithin(preferences, kFurthestLevelKey, 0),
                  LevelWithin(preferences, kLevelNbKey, 0));
}

void RaiseFurthestLevel(Preferences& preferences, int level) {
  if (!IsLevel(level)) return;
  if (level > LevelWithin(preferences, kFurthestLevelKey, 0))
    RecordWriter(preferences).Number(kFurthestLevelKey, level);
}

bool ReadAllLevelsFinished(const Preferences& preferences) {
  return RecordReader(preferences).Flag(kAllLevelsFinishedKey);
}

Settings ReadSettings(const Preferences& preferences) {
  const RecordReader saved(preferences);
  const Settings defaults;
  Settings settings;
  settings.musicVolume = saved.Within(kMusicVolumeKey, 0, 100, defaults.musicVolume);
  settings.effectsVolume = saved.Within(kEffectsVolumeKey, 0, 100, defaults.effectsVolume);
  settings.mute = saved.Within(kMuteKey, 0, 1, defaults.mute ? 1 : 0) == 1;
  settings.showGrid = saved.Within(kShowGridKey, 0, 1, defaults.showGrid ? 1 : 0) == 1;
  return settings;
}

void WriteSettings(Preferences& preferences, const Settings& settings) {
  RecordWriter saving(preferences);
  saving.Number(kMusicVolumeKey, std::clamp(settings.musicVolume, 0, 100));
  saving.Number(kEffectsVolumeKey, std::clamp(settings.effectsVolume, 0, 100));
  saving.Flag(kMuteKey, settings.mute);
  saving.Flag(kShowGridKey, settings.showGrid);
}

}  // namespace tl
