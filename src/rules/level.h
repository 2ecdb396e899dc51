#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board_geometry.h"
#include "rules/board_snapshot.h"
#include "rules/island_types.h"
#include "rules/move.h"
#include "rules/solver.h"

namespace tl::rules {

// The largest amount a requirement may ask for.
inline constexpr int32_t kMaxRequirement = 999;

// How hard a generated level is, from the first levels' ease to past the designed fortieth.
enum class Difficulty : uint8_t { Easy, Normal, Hard, Expert };

// The word for `difficulty` on the command line and in the game ("easy", "normal", ...).
std::string_view DifficultyName(Difficulty difficulty);

// The difficulty named by its word, or nothing for any other text.
std::optional<Difficulty> DifficultyFromName(std::string_view name);

// Where a level comes from.
struct LevelOrigin {
  enum class Kind : uint8_t { Stored, Code, Generated, Daily };
  Kind kind = Kind::Stored;
  // The stored level's index (0 to 49) for `Stored`.
  int32_t stored = 0;
  // The code the level was read from, for `Code`.
  std::string code;
  // The generator's seed and difficulty, for `Generated` and `Daily`.
  uint64_t seed = 0;
  Difficulty difficulty = Difficulty::Normal;
  // The calendar day as "YYYY-MM-DD", for `Daily`.
  std::string day;

  bool operator==(const LevelOrigin&) const = default;
};

// One level as a value: a cell code per board position in the level table's form ("0" sea, a
// type letter with an optional state letter: "WL", "PS"), the five amounts to reach, where it
// comes from, the title the game shows for it and, where one is known, a list that wins it.
struct Level {
  std::array<std::string, kBoardCellCount> cells;
  std::array<int32_t, kTotalCount> requirements = {};
  LevelOrigin origin;
  std::string title;
  // Moves known to win the level from its start (a stored level's kept list, the generator's
  // proven one), empty when none is known; not part of its code, and checked before it is used.
  std::vector<Move> knownWin;

  // Levels are the same level when their cells and requirements are; origin and title aside.
  bool SameBoard(const Level& other) const {
    return cells == other.cells && requirements == other.requirements;
  }
};

// The island type a cell code's first letter names ("W" river, "C" city), `None` for sea or an
// unknown letter.
IslandType TypeOfCode(std::string_view code);

// The type letter of `type` ("W" for river), or '0' for `None`.
char TypeLetter(IslandType type);

// True for a cell code that adds one island to its palette's stock instead of placing it ("PS").
bool IsStockCode(std::string_view code);

// True for a cell code whose island is placed locked: the city always, any other type with an
// upper-case "L" as its second character.
bool IsLockedCode(std::string_view code);

// The level as the solver and the move model see it at its start, on the board's cells.
SolverLevel SolverLevelOf(const Level& level);

}  // namespace tl::rules
