#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/text3d.h"
#include "rules/island_types.h"

namespace tl {

class HexTile;
class MainActivity;

// A stock of islands of one type beside the board: shows the next island on its own cell and a
// counter of how many the player can still take.
class Palette : public ComponentOf<Palette> {
 public:
  // Island type of the stock: one of the types a palette holds.
  rules::IslandType type = rules::IslandType::None;
  // Islands in stock besides the one on show; -1 when the island on show cannot be taken.
  int32_t remaining = 0;

 private:
  Ref<MainActivity> mainActivity;

 public:
  // The palette's own cell, found by the start handler.
  Ref<HexTile> hexTile;
  // The counter, found by the start handler.
  Ref<Text3D> textMeshPro;

  // Finds the cell and the counter, shows `remaining` and names the parent object after `type`.
  void OnStart() override;
  // A press on the palette's own collider puts the next island out.
  void OnPress() override;
  // Puts a new island of `type` on the palette's cell and counts it off the stock; does nothing
  // once the stock is spent (`remaining` -1).
  void Instantiate();
  // Shows `count` on the counter.
  void SetCount(int32_t count);
};

}  // namespace tl
