#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/board_state.h"
#include "rules/level.h"
#include "rules/level_generator.h"
#include "rules/move.h"

namespace tl::rules {

// Boards the verdict's search may take before it gives up: the generator's grading search.
inline constexpr int64_t kVerdictBoards = kGradingBoards;

// Boards asked of one `VerdictRun::Advance` in a frame of 8 ms. A share always finishes the board
// it expands, about a thousand boards whatever is asked below that: 3.5 ms on the desktop
// (bench_level_verdict); the page, slower, may run past its 8 ms in such a frame.
inline constexpr int64_t kVerdictShare = 500;

// What the rules can say of a level as it stands: whether it can be won, why not, or that the
// search gave up, with the win found and the grade the generator would give it.
struct LevelVerdict {
  enum class Kind { Checking, Winnable, CannotBeWon, NotProven };
  Kind kind = Kind::Checking;
  // Why the level cannot be won ("no city"), or why it is not proven; empty otherwise.
  std::string reason;
  // The fewest moves known for a win, 0 unless winnable.
  int movesNeeded = 0;
  // A winning list of that many moves from the board as it stands.
  std::vector<Move> moves;
  // The grade of the generator's bands, and the score it falls in by; meaningful when winnable.
  Difficulty difficulty = Difficulty::Easy;
  int32_t score = 0;
  // Boards the search evaluated.
  int64_t boardsSearched = 0;
};

// The verdict worked out a share at a time, for a caller that must not wait for all of it (a
// frame of the level editor).
class VerdictRun {
 public:
  explicit VerdictRun(const BoardState& board);
  ~VerdictRun();
  VerdictRun(VerdictRun&&) noexcept;
  VerdictRun& operator=(VerdictRun&&) noexcept;

  // Works on for about `evaluations` more boards; true once the verdict is known.
  bool Advance(int64_t evaluations);
  // True once the verdict is known.
  bool Done() const;
  // The verdict; `Checking` until `Done()`.
  const LevelVerdict& Result() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The verdict on `board`, worked out to its end.
LevelVerdict CheckLevel(const BoardState& board);

// The verdict in a few words for a badge: "Checking…", "Winnable in 12 moves · Hard",
// "Cannot be won: no city", "Not proven yet: no win in 8,000 boards".
std::string VerdictBadge(const LevelVerdict& verdict);

}  // namespace tl::rules
