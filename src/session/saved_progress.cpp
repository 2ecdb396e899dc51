#include "session/saved_progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "session/daily_record.h"
#include "session/level_table.h"
#include "session/other_level.h"

namespace tl {
namespace {

bool IsLevel(int level) {
  return level >= 0 && level < kLevelCount;
}

// A saved integer within [low, high], or `fallback` for a missing or out-of-range one.
int IntWithin(const Preferences& preferences, std::string_view key, int low, int high,
              int fallback) {
  const std::optional<int> value = preferences.GetInt(key);
  return value && *value >= low && *value <= high ? *value : fallback;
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
    for (std::span<const std::string_view> more : {DailyRecordKeys(), OtherLevelKeys()})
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
  if (ReadAllLevelsFinished(saved)) saving.SetInt(kAllLevelsFinishedKey, 1);
  const DailyRecord own = ReadDailyRecord(saving);
  const DailyRecord further = FurtherDailyRecord(ReadDailyRecord(saved), own);
  if (further != own) WriteDailyRecord(saving, further);
}

std::optional<LevelInProgress> ReadLevelInProgress(const Preferences& preferences) {
  const std::optional<int> level = preferences.GetInt(kResumeLevelKey);
  if (!level || !IsLevel(*level)) return std::nullopt;
  LevelInProgress progress;
  progress.level = *level;
  progress.moves = preferences.GetString(kResumeMovesKey).value_or("");
  progress.tutorialClosed = preferences.GetInt(kResumeTutorialClosedKey, 0) == 1;
  return progress;
}

void WriteLevelInProgress(Preferences& preferences, const LevelInProgress& progress) {
  preferences.SetInt(kResumeLevelKey, progress.level);
  preferences.SetString(kResumeMovesKey, progress.moves);
  preferences.SetInt(kResumeTutorialClosedKey, progress.tutorialClosed ? 1 : 0);
}

void ClearLevelInProgress(Preferences& preferences) {
  preferences.Remove(kResumeLevelKey);
  preferences.Remove(kResumeMovesKey);
  preferences.Remove(kResumeTutorialClosedKey);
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
  return std::max(IntWithin(preferences, kFurthestLevelKey, 0, kLevelCount - 1, 0),
                  IntWithin(preferences, kLevelNbKey, 0, kLevelCount - 1, 0));
}

void RaiseFurthestLevel(Preferences& preferences, int level) {
  if (!IsLevel(level)) return;
  if (level > IntWithin(preferences, kFurthestLevelKey, 0, kLevelCount - 1, 0))
    preferences.SetInt(kFurthestLevelKey, level);
}

bool ReadAllLevelsFinished(const Preferences& preferences) {
  return preferences.GetInt(kAllLevelsFinishedKey, 0) == 1;
}

Settings ReadSettings(const Preferences& preferences) {
  const Settings defaults;
  Settings settings;
  settings.musicVolume = IntWithin(preferences, kMusicVolumeKey, 0, 100, defaults.musicVolume);
  settings.effectsVolume =
      IntWithin(preferences, kEffectsVolumeKey, 0, 100, defaults.effectsVolume);
  settings.mute = IntWithin(preferences, kMuteKey, 0, 1, defaults.mute ? 1 : 0) == 1;
  settings.showGrid = IntWithin(preferences, kShowGridKey, 0, 1, defaults.showGrid ? 1 : 0) == 1;
  return settings;
}

void WriteSettings(Preferences& preferences, const Settings& settings) {
  preferences.SetInt(kMusicVolumeKey, std::clamp(settings.musicVolume, 0, 100));
  preferences.SetInt(kEffectsVolumeKey, std::clamp(settings.effectsVolume, 0, 100));
  preferences.SetInt(kMuteKey, settings.mute ? 1 : 0);
  preferences.SetInt(kShowGridKey, settings.showGrid ? 1 : 0);
}

}  // namespace tl
