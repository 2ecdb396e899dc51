#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/preferences.h"
#include "presentation/motion_choice.h"

namespace tl {

// Key of the saved level number in the preferences store.
inline constexpr std::string_view kLevelNbKey = "levelNb";
// Preferences keys of the level in progress, the level select and the settings.
inline constexpr std::string_view kResumeLevelKey = "resumeLevel";
inline constexpr std::string_view kResumeMovesKey = "resumeMoves";
inline constexpr std::string_view kResumeTutorialClosedKey = "resumeTutorialClosed";
inline constexpr std::string_view kFurthestLevelKey = "furthestLevel";
inline constexpr std::string_view kWonLevelsKey = "wonLevels";
inline constexpr std::string_view kAllLevelsFinishedKey = "allLevelsFinished";
inline constexpr std::string_view kMusicVolumeKey = "musicVolume";
inline constexpr std::string_view kEffectsVolumeKey = "effectsVolume";
inline constexpr std::string_view kMuteKey = "mute";
inline constexpr std::string_view kShowGridKey = "showGrid";
inline constexpr std::string_view kLanguageKey = "language";
inline constexpr std::string_view kMotionKey = "motion";
inline constexpr std::string_view kTextSizeKey = "textSize";
inline constexpr std::string_view kVibrationKey = "vibration";

// Every key the game saves; a store opened with these drops any other a file brings.
std::span<const std::string_view> SavedKeys();

// The store of the game's saved data in `folder`: the game's keys only, each save keeping what
// other games sharing the folder saved meanwhile (see `KeepOtherGamesProgress`).
std::unique_ptr<Preferences> OpenSavedProgress(const std::filesystem::path& folder,
                                               WarningCallback warn);

// Carries into `saving` the progress `saved` holds that only grows: the won levels (the union
// of both), the furthest level recorded, the last level's finish, the daily record further
// on (with the higher best streak), the daily statistics of both, each endless run further on and
// the drawn levels (the union of both, the later edit of each winning). The level to play, the
// level in progress and the settings stay `saving`'s own.
void KeepOtherGamesProgress(const Preferences& saved, Preferences& saving);

// The level the player left unfinished: its index, its moves in the `play --moves` form and
// whether its tutorial was already closed.
struct LevelInProgress {
  int level = 0;
  std::string moves;
  bool tutorialClosed = false;
};

// The saved level in progress, if one is saved for a level of the table.
std::optional<LevelInProgress> ReadLevelInProgress(const Preferences& preferences);
// Stores `progress` in memory; the caller saves.
void WriteLevelInProgress(Preferences& preferences, const LevelInProgress& progress);
// Forgets the level in progress in memory; the caller saves.
void ClearLevelInProgress(Preferences& preferences);

// The levels won so far, as indices: every level a `wonLevels` line of the file holds (each as
// `ReadWonLevelsList` reads it; a file edited by hand may have several); entries that name no
// level are left out.
std::set<int> ReadWonLevels(const Preferences& preferences);
// The won levels in the form the game saves: indices in order, separated by commas.
std::string WonLevelsText(const std::set<int>& won);
// Puts every won level the loaded file holds under the one `wonLevels` value in the game's form,
// so the next save loses none. Returns what a list the game did not write that way (several
// lines, or more than numbers, commas and blanks) was and what was read of it, or "".
std::string GatherWonLevels(Preferences& preferences);
// Adds level `level` to the won levels in memory.
void AddWonLevel(Preferences& preferences, int level);

// The furthest level the player has reached: the highest of the recorded one and the level to
// play next, 0 to 49.
int ReadFurthestLevel(const Preferences& preferences);
// Raises the recorded furthest level to `level` in memory when it is further.
void RaiseFurthestLevel(Preferences& preferences, int level);

// True once the last level has been won: every one of the 50 levels was finished.
bool ReadAllLevelsFinished(const Preferences& preferences);

// The player's settings: volumes in percent, 0 to 100.
struct Settings {
  int musicVolume = 100;
  int effectsVolume = 100;
  bool mute = false;
  // The board's cell outlines stay shown between drags.
  bool showGrid = false;
  // The language's code ("de", "pt_BR"), or empty for the system's.
  std::string language;
  // How much the game moves.
  MotionSetting motion = MotionSetting::System;
  // Every text's size in percent: one of `kTextSizes`.
  int textSize = 100;
  // A drop and a win buzz the device, where it has a motor.
  bool vibration = true;
};

// The text sizes the player may choose, in percent.
inline constexpr int kTextSizes[] = {100, 125, 150};

// The saved settings; a missing or out-of-range value reads as its default.
Settings ReadSettings(const Preferences& preferences);
// Stores `settings` in memory, volumes clamped to 0 to 100; the caller saves.
void WriteSettings(Preferences& preferences, const Settings& settings);

}  // namespace tl
