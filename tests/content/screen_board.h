#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/scene.h"

namespace tl {
class AudioSource;
class HexGrid;
class Island;
class MainActivity;
class Object;
class Prop;
}  // namespace tl

namespace tl::test {

// A real game screen whose level islands have been cleared after the level start, so a test can
// put its own islands on the stored board by axial coordinates and run evaluation passes. The
// requirements are set out of reach, so no pass ends the level.
class ScreenBoard {
 public:
  ScreenBoard();

  Scene scene;
  HexGrid& grid() const;
  MainActivity& activity() const;

  // Puts an island of `type` on the board cell at axial (q, r) the way the level start does.
  Island& Place(const std::string& type, int32_t q, int32_t r);
  // The board cell object at axial (q, r); fails the test when the board has none there.
  Object& Cell(int32_t q, int32_t r) const;
  // Runs one evaluation pass from the first live island of the board.
  void Evaluate();
  // Lifts `island` off its cell as a press does (no tile, held), then runs a pass.
  void Lift(Island& island);
  // Puts `island` on the free cell at (q, r) as a drop does, then runs a pass.
  void Drop(Island& island, int32_t q, int32_t r);
  // Runs one frame, so pending removals take effect.
  void Frame();
  // How often the sound manager's power-up sound has started so far.
  size_t PowerUps() const;

 private:
  // Every source the audio backend was asked to start, in order.
  std::vector<const AudioSource*>* started_ = nullptr;
};

// Copies of `original` (same name) standing directly below `parent`, pending removals included.
size_t CopiesBelow(const Object& parent, const Object& original);

// The names of the shown direct children of `object`, in order.
std::vector<std::string> ShownChildren(const Object& object);

// One character per piece, '1' when the piece's object is shown by its own flag: "010000".
std::string ShownSides(const std::vector<Ref<Prop>>& pieces);

// The same for the direct children of `holder`.
std::string ShownChildSides(const Object& holder);

}  // namespace tl::test
