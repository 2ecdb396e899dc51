#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tl::rules {

// What a move does: drag an island, or one of the level's own steps on its move log.
enum class MoveAction { Drag, Undo, Redo, Restart };

// One player move, `FROM>TO`: an island taken from a board cell or a palette and dropped on a
// board cell or sent back to its palette; or the steps `undo`, `redo` and `restart`. Board cells
// are positions 0 to 72.
struct Move {
  // The board cell the island is taken from, or nothing for the island on show on `palette`.
  std::optional<int32_t> from;
  // The palette slot taken from when `from` is empty. For an island sent back, the palette it
  // must go to, or nothing for the palette of its own type (a player can reach no other).
  std::optional<size_t> palette;
  // The board cell it is dropped on, or nothing for its palette.
  std::optional<int32_t> to;
  // A drag, or one of the steps (then the other fields are unused).
  MoveAction action = MoveAction::Drag;
};

// The move in its text form: "path>37", "60>46", "38>palette", "undo", "redo", "restart".
std::string MoveText(const Move& move);

// All moves in their text form, joined by `;`.
std::string MovesText(std::span<const Move> moves);

// The steps that are moves of their own, with their text ("undo", "redo", "restart").
const std::array<std::pair<std::string_view, MoveAction>, 3>& MoveSteps();

}  // namespace tl::rules
