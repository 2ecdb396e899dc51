#include "session/saved_progress.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/languages.h"
#include "engine/message_text.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/level_drafts.h"
#include "session/level_table.h"
#include "session/other_level.h"
#include "session/saved_record.h"
#include "session/window_placement.h"
#include "session/won_levels_list.h"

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
  // On the same day, a saved win in 12 moves beats an own win in 15; on a full tie the own record
  // stays.
  const bool savedFurther = saved.day > own.day || (saved.day == own.day && saved.won &&
                                                    (!own.won || saved.moves < own.moves));
  DailyRecord further = savedFurther ? saved : own;
  // Merged apart from the rest, because the record that is less far on may hold the higher streak.
  further.bestStreak = std::max(saved.bestStreak, own.bestStreak);
  return further;
}

}  // namespace

std::span<const std::string_view> SavedKeys() {
  static const std::vector<std::string_view> kKeys = [] {
    std::vector<std::string_view> keys = {
        kLevelNbKey,       kResumeLevelKey,   kResumeMovesKey,       kResumeTutorialClosedKey,
        kWonLevelsKey,     kFurthestLevelKey, kAllLevelsFinishedKey, kMusicVolumeKey,
        kEffectsVolumeKey, kMuteKey,          kShowGridKey,          kDraftsKey,
        kMotionKey,        kTextSizeKey,      kVibrationKey,         kLanguageKey,
    };
    for (std::span<const std::string_view> more :
         {DailyRecordKeys(), DailyStatsKeys(), OtherLevelKeys(), WindowPlacementKeys()})
      keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  }();
  return kKeys;
}

std::unique_ptr<Preferences> OpenSavedProgress(const std::filesystem::path& folder,
                                               WarningCallback warn) {
  // The load's warning is held until the won levels are read: one warning for the whole file.
  const auto held = std::make_shared<std::vector<std::string>>();
  const auto loading = std::make_shared<bool>(true);
  WarningCallback relay = [warn, held, loading](const std::string& line) {
    if (*loading)
      held->push_back(line);
    else if (warn)
      warn(line);
  };
  const std::filesystem::path file = folder / kPreferencesFileName;
  auto preferences = std::make_unique<Preferences>(file, std::move(relay), SavedKeys());
  *loading = false;
  // Every win a line of the file holds is kept, in the game's own form from the next save on.
  const std::string wonProblem = GatherWonLevels(*preferences);
  if (!wonProblem.empty())
    held->push_back(held->empty() ? "Preferences file " + file.string() + ": " + wonProblem
                                  : wonProblem);
  std::string line;
  for (const std::string& part : *held) line += (line.empty() ? "" : "; ") + part;
  if (!line.empty() && warn) warn(line);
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
  const DailyStats ownStats = ReadDailyStats(saving);
  const DailyStats allStats = MergeDailyStats(ownStats, ReadDailyStats(saved));
  if (allStats != ownStats) WriteDailyStats(saving, allStats);
  KeepFurtherEndlessRuns(saved, saving);
  MergeDrafts(saved, saving);
}

std::optional<LevelInProgress> ReadLevelInProgress(const Preferences& preferences) {
  const RecordReader saved(preferences);
  const int level = LevelWithin(preferences, kResumeLevelKey, -1);
  // The fallback -1 is no level, so a missing key ends here.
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
  std::vector<std::string> lines = preferences.ReplacedTexts(kWonLevelsKey);
  if (const std::optional<std::string> text = preferences.GetString(kWonLevelsKey))
    lines.push_back(*text);
  // A lone number, written without the quotes, is a list of one.
  if (const std::optional<int> number = preferences.GetInt(kWonLevelsKey))
    lines.push_back(std::to_string(*number));
  for (const std::string& line : lines) {
    const WonLevelsList list = ReadWonLevelsList(line);
    won.insert(list.levels.begin(), list.levels.end());
  }
  return won;
}

std::string WonLevelsText(const std::set<int>& won) {
  std::string text;
  for (int entry : won) text += (text.empty() ? "" : ",") + std::to_string(entry);
  return text;
}

std::string GatherWonLevels(Preferences& preferences) {
  const std::vector<std::string> replaced = preferences.ReplacedTexts(kWonLevelsKey);
  const std::optional<std::string> text = preferences.GetString(kWonLevelsKey);
  const std::optional<int> number = preferences.GetInt(kWonLevelsKey);
  if (!text && !number) return "";
  const std::set<int> won = ReadWonLevels(preferences);
  std::string problem;
  if (number) {
    preferences.Remove(kWonLevelsKey);
    if (!won.empty()) preferences.SetString(kWonLevelsKey, WonLevelsText(won));
    problem = std::string(kWonLevelsKey) + " is a number, not a text in quotes";
  } else if (!replaced.empty()) {
    problem = std::string(kWonLevelsKey) + " is saved on " + std::to_string(replaced.size() + 1) +
              " lines; the levels of every line are kept";
  } else if (!ReadWonLevelsList(*text).exact) {
    problem = std::string(kWonLevelsKey) + " " + Quoted(*text) +
              " is not level numbers (0 to 49) separated by commas";
  }
  if (text && WonLevelsText(won) != *text) preferences.SetString(kWonLevelsKey, WonLevelsText(won));
  if (problem.empty()) return "";
  return problem + "; read as " + (won.empty() ? "none" : WonLevelsText(won));
}

void AddWonLevel(Preferences& preferences, int level) {
  std::set<int> won = ReadWonLevels(preferences);
  if (IsLevel(level)) won.insert(level);
  preferences.SetString(kWonLevelsKey, WonLevelsText(won));
}

int ReadFurthestLevel(const Preferences& preferences) {
  // The level to play counts too, so a save holding no furthest level still gives a sensible
  // answer.
  return std::max(LevelWithin(preferences, kFurthestLevelKey, 0),
                  LevelWithin(preferences, kLevelNbKey, 0));
}

void RaiseFurthestLevel(Preferences& preferences, int level) {
  if (!IsLevel(level)) return;
  // The recorded value can only rise. With nothing recorded, level 0 writes nothing, which reads
  // back as 0 anyway.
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
  // A code the game has no language for reads as the system's.
  if (const std::optional<std::string> language = saved.Text(kLanguageKey);
      language && FindLanguage(*language))
    settings.language = *language;
  settings.motion =
      static_cast<MotionSetting>(saved.Within(kMotionKey, 0, 2, static_cast<int>(defaults.motion)));
  settings.vibration = saved.Within(kVibrationKey, 0, 1, defaults.vibration ? 1 : 0) == 1;
  const int textSize = saved.Within(kTextSizeKey, kTextSizes[0], 150, defaults.textSize);
  settings.textSize = std::count(std::begin(kTextSizes), std::end(kTextSizes), textSize) > 0
                          ? textSize
                          : defaults.textSize;
  return settings;
}

void WriteSettings(Preferences& preferences, const Settings& settings) {
  RecordWriter saving(preferences);
  saving.Number(kMusicVolumeKey, std::clamp(settings.musicVolume, 0, 100));
  saving.Number(kEffectsVolumeKey, std::clamp(settings.effectsVolume, 0, 100));
  saving.Flag(kMuteKey, settings.mute);
  saving.Flag(kShowGridKey, settings.showGrid);
  saving.TextOrNone(kLanguageKey, settings.language);
  saving.Number(kMotionKey, static_cast<int>(settings.motion));
  saving.Number(kTextSizeKey, settings.textSize);
  saving.Flag(kVibrationKey, settings.vibration);
}

}  // namespace tl
