#pragma once

#include <cstddef>
#include <optional>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/screen_step.h"

namespace tl {

class GameMenus;
class HexGrid;
class Island;
class KeyFocus;
class MainActivity;
class Object;
class TutorialManager;

// The keys' cursor on the board: a ring around one cell, starting on the city, stepped by the
// arrows to the neighbouring cell nearest the arrow's direction on the screen. It takes islands
// from the palettes or the cell under it and holds them over its cell, where a drop lands them
// through the same press and release a pointer drag makes, so the level sees the same move.
class BoardCursor : public ComponentOf<BoardCursor> {
 public:
  Ref<MainActivity> mainActivity;
  Ref<HexGrid> hexGrid;
  Ref<GameMenus> menus;
  Ref<TutorialManager> tutorials;
  // Where the keys rest; the ring shows while they rest on the board.
  Ref<KeyFocus> focus;
  // The ring around the cursor's cell: an object with a `LineDisplay` whose points are local.
  Ref<Object> outline;

  // The board position (0 to 72) of the cursor's cell: the city's until the cursor first moves.
  int Cell() const;
  // The island the keys hold, or null.
  Island* Held() const;
  // True while the board takes the keys: the level is played and no menu, tutorial or panel
  // is open.
  bool InPlay() const;

  // Moves the cursor to the neighbouring cell nearest `direction` on the screen; a held island
  // follows. Stays at the board's edge. True when it moved.
  bool Step(ScreenDirection direction);
  // Takes the island on show on palette slot `slot` (forest, path, river, village) and holds it
  // over the cursor's cell; an island held already goes back first. False when the palette has
  // none to give.
  bool TakeFromPalette(size_t slot);
  // With an island held: drops it on the cursor's cell as a release there does. Otherwise picks
  // up the island under the cursor as a press on it does (a locked one says no). False when
  // there was nothing to do.
  bool Choose();
  // Sends the held island (or the placed one under the cursor) to the palette of its type, as
  // dragging it onto the palette area does; an island taken from a palette just goes back. False
  // when there is none, or its type has no palette in the level.
  bool SendBack();
  // Puts the held island back where it was taken from, with no move made; false when none is
  // held.
  bool Cancel();

  // Lets go of an island that is no longer held and keeps the ring on the cursor's cell.
  void OnFrame(float dt) override;

 private:
  // The cursor's cell starts on the city (else the board's middle) once the board has islands.
  void StartCell() const;
  // Lifts `island` as a press does, held over the cursor's cell; true when it was lifted.
  bool Lift(Island& island);
  // Releases the held island over the cell or place at `point` (a world point of the board
  // plane).
  void ReleaseAt(const glm::vec3& point);
  glm::vec3 CellPoint() const;
  void PlaceOutline();

  mutable int cell_ = -1;
  Ref<Island> held_;
  // The place across the direction of the steps taken one after another along the same axis:
  // between cells that score alike the cursor keeps near it, so it zigzags along a row.
  std::optional<float> lane_;
  bool laneHorizontal_ = false;
};

}  // namespace tl
