#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/level.h"
#include "session/calendar_day.h"

namespace tl {

class Preferences;
struct LevelData;

// Preferences keys of a level played instead of a stored one (a shared code's, the endless run's,
// the day's puzzle): its code, where it came from, its moves in progress and its tutorial, and
// the list known to win it (a generated level's own), which an older save may lack.
inline constexpr std::string_view kOtherCodeKey = "otherCode";
inline constexpr std::string_view kOtherOriginKey = "otherOrigin";
inline constexpr std::string_view kOtherMovesKey = "otherMoves";
inline constexpr std::string_view kOtherTutorialClosedKey = "otherTutorialClosed";
inline constexpr std::string_view kOtherWinKey = "otherWin";
// The endless runs, one for each difficulty: the difficulty last won (0 easy to 3 expert) and for
// each difficulty how many of its run's levels were won, which is the seed of its next. An older
// save kept one count, of the run at its difficulty, under `endlessLevel`.
inline constexpr std::string_view kEndlessDifficultyKey = "endlessDifficulty";
inline constexpr std::array<std::string_view, 4> kEndlessRunKeys = {"endlessEasy", "endlessNormal",
                                                                    "endlessHard", "endlessExpert"};
inline constexpr std::string_view kEndlessLevelKey = "endlessLevel";

// Every key above, for the store's list of known keys.
std::span<const std::string_view> OtherLevelKeys();

// The level being played when it is not a stored one, as the saved data keeps it.
struct OtherLevel {
  rules::Level level;
  // Its moves from its start in the `play --moves` form, and whether its tutorial was closed.
  std::string moves;
  bool tutorialClosed = false;
};

// The saved other level, if one is saved and its code still reads as a playable level; the
// origin it was saved with (endless, daily) and its known win, when one that reads as moves was
// saved, are given back to it.
std::optional<OtherLevel> ReadOtherLevel(const Preferences& preferences);
// Stores `other` in memory as the level to play; the caller saves.
void WriteOtherLevel(Preferences& preferences, const OtherLevel& other);
// Forgets the other level in memory, so the stored levels are played again; the caller saves.
void ClearOtherLevel(Preferences& preferences);

// The origin's saved text: "code", "endless <difficulty> <n>" or "daily YYYY-MM-DD".
std::string OriginText(const rules::LevelOrigin& origin);
// The origin a saved text names, or nothing for a text of no known form.
std::optional<rules::LevelOrigin> OriginFromText(std::string_view text);

// The origin of the endless run's level `n` at `difficulty`, and of the daily puzzle of `day`,
// whose seed is its date as YYYYMMDD; the generator makes the level they name.
rules::LevelOrigin EndlessOrigin(int n, rules::Difficulty difficulty);
rules::LevelOrigin DailyOrigin(CalendarDay day);
// The difficulty of every daily puzzle.
inline constexpr rules::Difficulty kDailyDifficulty = rules::Difficulty::Normal;
// The title shown for a level of `origin`: "Shared level", "Endless 3, normal", "Daily 2026-12-25".
std::string OriginTitle(const rules::LevelOrigin& origin);
// A difficulty's name as a sentence in the shown language has it ("normal").
std::string ShownDifficulty(rules::Difficulty difficulty);

// The endless runs as saved: the difficulty last won, and the number of the next level of the run
// at `difficulty` (an older save's one count belongs to its difficulty's run).
rules::Difficulty ReadEndlessDifficulty(const Preferences& preferences);
int ReadEndlessLevel(const Preferences& preferences, rules::Difficulty difficulty);
// Stores in memory `difficulty` as the one last won and `level` as the number of its run's next
// level, the other runs kept; the caller saves.
void WriteEndless(Preferences& preferences, rules::Difficulty difficulty, int level);
// Carries into `saving` every endless run that `saved` has further on (the higher count for each
// difficulty); the difficulty last won stays `saving`'s own.
void KeepFurtherEndlessRuns(const Preferences& saved, Preferences& saving);

// The level's cells and requirements in the level table's text form.
LevelData DataOf(const rules::Level& level);

}  // namespace tl
