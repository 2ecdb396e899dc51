#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/move_script.h"
#include "engine/ref.h"

namespace tl {

class HexGrid;
class Island;
class MainActivity;
class Object;
class Scene;
class TutorialManager;

// How a move is played out in frames: the press, the drag and the release each take frames of
// `frame` seconds; afterwards the game runs on for `settle` seconds in frames of `settleFrame`.
struct DragTiming {
  float frame = 1.0f / 60.0f;
  // Frames the pointer takes from the island to the drop point, moving in equal steps; with 0 it
  // reaches the drop point within the press's own frame.
  int dragFrames = 10;
  float settle = 1.0f;
  float settleFrame = 1.0f / 60.0f;
};

// The parts of a game screen a scripted player looks at, found once when the level has started
// (a screen is never reloaded while it is played by script).
struct PlayScreen {
  explicit PlayScreen(Scene& scene);

  Scene& scene;
  Ref<MainActivity> level;
  Ref<HexGrid> grid;
  Ref<TutorialManager> tutorials;
  // The palette area "PaletteGrid".
  Ref<Object> paletteArea;
};

// Runs frames of `frame` seconds until `seconds` of game time have passed.
void RunFor(Scene& scene, float seconds, float frame);

// The island a move's FROM names: the island on a board position, or the island on show on a
// palette. Null with the reason in `why` when there is none the player could take (no island,
// a locked one, an empty palette, no such palette in this level).
Island* FindMoveIsland(const PlayScreen& screen, const rules::Move& move, std::string& why);

// The world point a move drops over: the centre of a board cell, or for the palette area the
// slot of the island's type (the middle of the area for types without a palette). Nothing, with
// the reason in `why`, when the screen has no such place.
std::optional<glm::vec3> DropPoint(const PlayScreen& screen, const Island& island,
                                   const rules::Move& move, std::string& why);

// Taps the close control of an open tutorial panel, as a player would before moving on.
void CloseOpenTutorialPanel(const PlayScreen& screen, float frame);

// Presses over `island`'s screen point and drags the pointer to `target`'s screen point in equal
// steps (both points taken through the main camera each frame, so a moving camera is followed),
// ending with one frame over the target; the pointer stays down, the island held.
void HoldIsland(Scene& scene, const Island& island, const glm::vec3& target,
                const DragTiming& timing);

// Drags `island` to `target` as `HoldIsland` does, releases there and lets the game run for the
// settle time.
void DragIsland(Scene& scene, const Island& island, const glm::vec3& target,
                const DragTiming& timing);

// Plays one move through the scene's pointer input; without `release` the island is left held
// over the target. Nothing when it was made; otherwise why it could not be, with the scene left
// as it was.
std::optional<std::string> PlayMove(const PlayScreen& screen, const rules::Move& move,
                                    const DragTiming& timing, bool release = true);

}  // namespace tl
