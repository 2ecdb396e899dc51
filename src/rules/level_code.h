#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/board_state.h"
#include "rules/level.h"

namespace tl::rules {

// The longest text read as a level code; the longest level there can be fits well within it.
inline constexpr size_t kMaxLevelCodeLength = 160;

// The first character of a code in today's format.
inline constexpr char kLevelCodeVersion = '1';

// Why a text is not a level code that can be played.
enum class LevelCodeProblem : uint8_t {
  None,
  Empty,
  TooLong,
  BadCharacter,
  UnknownVersion,
  FailedCheck,
  Truncated,
  PastItsEnd,
  CityCount,
  RequirementTooHigh,
  Unplayable,
};

// Characters in each group of a code as a player is shown it.
inline constexpr size_t kCodeGroupLength = 4;

// `code` in groups of `kCodeGroupLength` characters with a space between two groups, so a player
// can read it out and check it a group at a time: "1RAA AAAO gHE8 9YAd AAAA MN".
std::string GroupedCode(std::string_view code);

// The bare code of a text written in groups of `kCodeGroupLength` characters (spaces between
// them, or a hyphen after every group); nothing for a text in no such form.
std::optional<std::string> UngroupedCode(std::string_view text);

// What reading a code gave: the level (origin `Code`, titled "Shared level"), or the problem and
// a plain sentence fragment that says what is wrong ("its check does not match: ...").
struct LevelCodeReading {
  std::optional<Level> level;
  LevelCodeProblem problem = LevelCodeProblem::None;
  std::string reason;
  // For a well-formed code whose level cannot be played, that level, to say why.
  std::optional<Level> unplayable;
};

// The code of `level`'s cells and requirements: URL-safe characters, a version, the board in a
// fixed prefix code and a check over all of it. A cell code outside the code's table is written as
// the one that plays the same: a placed island for an unknown state letter, sea otherwise.
std::string LevelCode(const Level& level);

// `body` (the version and the board's characters) with its two check characters added.
std::string WithCheck(std::string_view body);

// Reads a level code, bare or in groups, checking its characters, version, check, length and that
// the level it holds can be played (one city, every requirement at most 999 and one that an island
// could give). A grouped code is read as its bare code, which the level's origin keeps.
LevelCodeReading ReadLevelCode(std::string_view code);

// Why a level cannot be played: the problem and what is wrong in a few words ("no city").
struct Unplayable {
  LevelCodeProblem problem = LevelCodeProblem::Unplayable;
  std::string fault;

  // The fault as a reader of codes says it: "its board has no city", "it asks for nothing, ...".
  std::string Sentence() const;
};

// The reason the level on `board` cannot be played, or nothing when it can: no city or more than
// one, a requirement above 999, no requirement at all, or one that no island on the board or in
// the palettes could give.
std::optional<Unplayable> UnplayableFault(const BoardState& board);

// The reason `level` cannot be played, or nothing when it can: no city or more than one, a
// requirement above 999, no requirement at all, or one that no island of the level could give.
std::optional<std::pair<LevelCodeProblem, std::string>> UnplayableReason(const Level& level);

}  // namespace tl::rules
