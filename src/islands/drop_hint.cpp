/*
 * Each frame looks for a held, unlocked island and asks LandingTile for the cell it would drop on.
 * With a cell, the gain mark stands there with the previewed gain; without one, the "no" mark
 * stands at the island. The previewed outcome is kept between frames and worked out again only
 * when its inputs change. Hiding an island's look is remembered in `hidden_`, so a later frame can
 * bring it back even after the hold has ended.
 */
#include "islands/drop_hint.h"

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "engine/text3d.h"
#include "islands/island.h"
#include "islands/landing_tile.h"

namespace tl {

namespace {

// An island counts as over a cell within the cell's inner radius, this share of its corner radius.
constexpr float kInnerRadius = 0.866f;

// The held island of the board, or null when none is held.
Island* HeldIsland(const HexGrid& grid) {
  for (const Ref<Island>& entry : grid.islands)
    if (Island* island = entry.get(); island && island->isDragging && !island->locked)
      return island;
  return nullptr;
}

// True when the board cell nearest `island` holds another island: the held one would be drawn over
// that island's looks.
bool OverOccupiedCell(const HexGrid& grid, const Island& island) {
  const glm::vec3 at = island.object().WorldPosition();
  const HexTile* nearest = nullptr;
  const float reach = kInnerRadius * grid.hexRadius;
  // Distances are compared squared, starting from the reach, so a cell beyond it is never nearest.
  // With a hexRadius of 1 the bound is about 0.75: a centre 0.9 away gives 0.81 and is passed
  // over.
  float best = reach * reach;
  for (const Ref<HexTile>& entry : grid.hexTiles) {
    const HexTile* tile = entry.get();
    if (!tile) continue;
    const glm::vec3 centre = tile->object().WorldPosition();
    const float dx = centre.x - at.x;
    const float dz = centre.z - at.z;
    if (dx * dx + dz * dz < best) {
      best = dx * dx + dz * dz;
      nearest = tile;
    }
  }
  return nearest && nearest->island && nearest->island != &island;
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (Object* live = object.get()) live->Show(shown);
}

}  // namespace

void DropHint::OnFrame(float) {
  const HexGrid* grid = hexGrid.get();
  Island* held = grid ? HeldIsland(*grid) : nullptr;
  if (!held) {
    Clear();
    return;
  }
  HexTile* target = LandingTile(*grid, held->object());
  if (!target) {
    // Emptying the outcome forces a fresh preview on the next free cell, even if it is the same
    // one.
    pending_.reset();
    target_ = {};
    SetShown(gainMark, false);
    // Off the board no cell is in reach, so the look stays visible along with the mark.
    ShowLook(held, !OverOccupiedCell(*grid, *held));
    if (Object* mark = noMark.get()) {
      mark->SetWorldPosition(held->object().WorldPosition());
      mark->Show();
    }
    return;
  }
  ShowLook(held, true);
  SetShown(noMark, false);
  // A preview runs the rules twice, so it is reused while island, cell and island count stay the
  // same.
  if (!pending_ || held_ != held || target_ != target || islandCount_ != grid->islands.size()) {
    pending_ = PreviewDrop(*grid, *held, *target);
    held_ = held;
    target_ = target;
    islandCount_ = grid->islands.size();
    if (Text3D* text = gainText.get()) text->text = GainText(pending_->gain);
  }
  if (Object* mark = gainMark.get()) {
    mark->SetWorldPosition(target->object().WorldPosition());
    mark->Show();
  }
}

const HexTile* DropHint::target() const {
  return target_.get();
}

void DropHint::Clear() {
  pending_.reset();
  held_ = {};
  target_ = {};
  SetShown(gainMark, false);
  SetShown(noMark, false);
  // A null island matches no hidden one, so whichever look is hidden comes back.
  ShowLook(nullptr, true);
}

void DropHint::ShowLook(Island* island, bool shown) {
  if (Island* before = hidden_.get(); before && before != island) {
    if (Object* look = before->object().Child("Mesh")) look->Show();
    hidden_ = {};
  }
  if (!island) return;
  if (Object* look = island->object().Child("Mesh")) look->Show(shown);
  hidden_ = shown ? Ref<Island>() : Ref<Island>(island);
}

}  // namespace tl
