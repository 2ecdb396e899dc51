#pragma once

#include <cstdint>

#include "engine/display.h"
#include "engine/ref.h"
#include "engine/text3d.h"
#include "islands/island_stock.h"

namespace tl {

class MainActivity;

// A stock of islands of one type beside the board: shows the next island on its own cell and a
// counter of how many the player can still take.
class Palette : public ComponentOf<Palette, IslandStock> {
 private:
  Ref<MainActivity> mainActivity;

 public:
  // The counter, found by the start handler.
  Ref<Text3D> textMeshPro;
  // The type's icon over the palette's cell, set by the content builder; faded while the stock
  // is spent.
  Ref<SpriteDisplay> sign;

  // Finds the cell and the counter, shows `remaining` and names the parent object after `type`.
  void OnStart() override;
  // A press on the palette's own collider puts the next island out.
  void OnPress() override;
  // Puts a new island of `type` on the palette's cell and counts it off the stock; does nothing
  // once the stock is spent (`remaining` -1).
  void Instantiate() override;
  // Shows `count` on the counter, and the icon faded when `count` is 0.
  void SetCount(int32_t count) override;
};

}  // namespace tl
