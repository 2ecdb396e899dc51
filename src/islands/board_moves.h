#pragma once

#include <array>
#include <cstdint>

#include "rules/island_types.h"
#include "rules/move.h"

namespace tl {

class HexGrid;
class HexTile;
class Island;
class IslandStock;
class Object;
class Scene;

// Seconds an island sent back to its palette glides there before it goes.
inline constexpr float kReturnGlide = 0.5f;

// What the scene shows a level's board with: the board, the island every new island is copied
// from, the running number new islands are named with and the palettes by slot.
struct BoardView {
  Scene& scene;
  HexGrid& grid;
  Object& islandTemplate;
  int32_t& islandNb;
  std::array<IslandStock*, rules::kPaletteCount> palettes{};
};

// Copies the island template onto `tile` as an island of `type` (locked when `locked`), named
// after its type and the running number, and appends it to the board's islands.
Island& PutOutIsland(const BoardView& view, rules::IslandType type, HexTile& tile, bool locked);

// Sets `island` down on the board cell `tile`: it stands there, glides there and belongs to no
// palette any more.
void SetDown(Island& island, HexTile& tile);

// Takes `island`, on its way back to a palette, off the board's islands and locks it against
// presses while it goes.
void LeaveBoard(Island& island);

// Counts an island that came back into `home`'s stock and shows the count.
void CountBack(IslandStock& home);

// Sends `island` back to `home` (none when its type has no palette there): off the board's islands
// at once, counted back into the stock, gliding to the palette's cell and removed after
// `kReturnGlide`, or at once when `atOnce`.
void SendBack(Island& island, IslandStock* home, bool atOnce);

// Shows the drag move `move` on the scene: the island taken from its cell, or put out by its
// palette (which shows its next one), set down on the move's cell or sent back to the palette of
// its type; where time is held (`atOnce`) it stands where it goes at once. `held` is the island
// the player let go, already lifted off its cell or palette; it goes back to its palette as a
// drop's does, counted once it is home. Gives the island moved, or null when the scene's board
// does not allow the move.
Island* ShowMove(const BoardView& view, const rules::Move& move, bool atOnce,
                 Island* held = nullptr);

}  // namespace tl
