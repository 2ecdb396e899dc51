#include <algorithm>
#include <string_view>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/board_moves.h"
#include "islands/island.h"
#include "islands/island_stock.h"
#include "islands/level_gate.h"
#include "presentation/haptics.h"
#include "presentation/shake.h"
#include "presentation/sound_manager.h"

namespace tl {

namespace {

// A pressed locked island jumps up this far and glides back.
constexpr float kHopHeight = 1.0f;
// After a release the island glides at this height for `kHoverTime` seconds, then settles.
constexpr float kHoverHeight = 1.0f;
constexpr float kHoverTime = 0.2f;
// Share of the way to `currentPosition` covered per second of glide (capped at all of it).
constexpr float kGlideRate = 10.0f;
// Lifetimes of the locked popup and the splash.
constexpr float kLockedPopupLife = 1.0f;
constexpr float kSplashLife = 2.0f;
// The pass after a drop waits for the island to reach its cell.
constexpr float kPassDelay = 0.2f;

// Ends a drag's look of the board: puts every cell back to its plain outline (the grid setting
// may keep the board shown between drags), hides it and removes the drag's markers.
void PutBoardAway(Scene& scene, HexGrid& grid) {
  // A cell finds its picture only while shown: the outlines go back before the board hides.
  for (const Ref<HexTile>& tile : grid.hexTiles)
    if (tile) tile->SetOutline();
  grid.object().Hide();
  if (const Object* helpers = grid.helpers.get())
    for (const auto& marker : helpers->children()) scene.Remove(*marker);
}

// Places a copy of `original` at `position` and removes it `seconds` later.
void ShowFor(Scene& scene, const Ref<Object>& original, const glm::vec3& position, float seconds) {
  const Object* source = original.get();
  if (!source) return;
  Object& copy = scene.Copy(*source);
  copy.SetWorldPosition(position);
  scene.RemoveAfter(copy, seconds);
}

}  // namespace

void Island::OnPress() {
  Object& self = object();
  if (locked) {
    self.SetWorldPosition(self.WorldPosition() + glm::vec3(0.0f, kHopHeight, 0.0f));
    ShowFor(scene(), lockedPopupObject, self.WorldPosition(), kLockedPopupLife);
    if (Shake* shake = self.Get<Shake>()) shake->Begin();
    if (SoundManager* sound = scene().FindSingle<SoundManager>()) sound->Refuse();
    return;
  }
  const LevelGate* activity = mainActivity.get();
  if (!activity || !activity->canClick || isDragging) return;

  if (IslandStock* stock = palette.get()) {
    if (stock->remaining == -1) return;
    stock->Instantiate();
    liftedFrom = rules::Move{std::nullopt, rules::PaletteOf(stock->type), std::nullopt};
  } else if (std::optional<int> position = activity->BoardPosition(hexTile.get())) {
    liftedFrom = rules::Move{*position, std::nullopt, std::nullopt};
  }
  // The palette's cell now holds its next island: only a cell still holding this one is freed.
  if (HexTile* tile = hexTile.get(); tile && tile->island == this) tile->island = {};
  hexTile = {};
  if (HexGrid* grid = hexGrid.get()) grid->object().Show();
  isDragging = true;
  if (Object* column = columnObject.get()) column->Hide();
  if (SoundManager* sound = scene().FindSingle<SoundManager>()) sound->Pop();
  CheckAllNeighbours();
  ShowNeighbours();
}

void Island::OnRelease() {
  if (locked) return;
  // A held island is always dropped, even once the level has ended, so none stays on the pointer.
  if (!isDragging) {
    const LevelGate* activity = mainActivity.get();
    if (!activity || !activity->canClick) return;
    const IslandStock* stock = palette.get();
    if (stock && stock->remaining == -1) return;
  }
  StartRoutine(MouseUpRoutine());
}

void Island::OnFrame(float dt) {
  Object& self = object();
  if (isDragging) {
    self.SetWorldPosition(heldOver.value_or(GetWorldPosition(0.0f)) +
                          glm::vec3(0.0f, kHeldHeight, 0.0f));
    return;
  }
  hoverTimer -= dt;
  if (hoverTimer > 0.0f) {
    currentPosition.y = kHoverHeight;
  } else {
    currentPosition.y = 0.0f;
    if (Object* column = columnObject.get()) column->Show();
  }
  const glm::vec3 at = self.WorldPosition();
  self.SetWorldPosition(at + (currentPosition - at) * std::min(1.0f, kGlideRate * dt));
}

void Island::OnTriggerEnter(Collider& other) {
  Object& area = other.object();
  if (area.name() != "PaletteGrid" || palette || !rules::PaletteOf(type)) return;
  const Object* slot = area.Child(rules::IslandTypeName(type));
  IslandStock* target = slot ? slot->GetInChild<IslandStock>(true) : nullptr;
  // A level without this type's palette has removed its slot: the island is dropped as usual.
  if (!target || !target->hexTile) return;
  currentPosition = target->hexTile->object().WorldPosition();
  // A held island's move goes to the level, which sends it back; one gliding there after a move
  // of the level's own is no move of the player's.
  if (!RecordDrop(nullptr)) StartRoutine(DestroyRoutine(target));
}

glm::vec3 Island::GetWorldPosition(float z) const {
  const Camera* camera = scene().mainCamera();
  if (!camera) return object().WorldPosition();
  const Ray ray = camera->ScreenPointToRay(scene().pointerPosition(), scene().screenSize());
  // The plane through (0, 0, z) facing straight up; the camera looks down, so the ray meets it.
  const glm::vec3 planePoint(0.0f, 0.0f, z);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float distance = glm::dot(planePoint - ray.origin, up) / glm::dot(ray.direction, up);
  return ray.origin + ray.direction * distance;
}

bool Island::RecordDrop(const HexTile* landing) {
  if (!liftedFrom) return false;
  rules::Move move = *liftedFrom;
  liftedFrom.reset();
  LevelGate* activity = mainActivity.get();
  if (!activity) return false;
  if (landing) {
    move.to = activity->BoardPosition(landing);
    // Off the board (a palette island gone back) or back where it was: nothing changed.
    if (!move.to || move.from == move.to) return false;
  } else if (!move.from) {
    return false;
  } else {
    // Sent back: to the palette of its own type, the only one a player can reach.
    move.palette.reset();
  }
  return activity->RecordDrag(move, *this);
}

Routine Island::MouseUpRoutine() {
  hoverTimer = kHoverTime;
  isDragging = false;
  heldOver.reset();
  CheckIntersections();
  ShowFor(scene(), splashObject, currentPosition, kSplashLife);
  if (placed) Buzz(scene(), kDropBuzzMilliseconds);
  if (HexGrid* grid = hexGrid.get()) PutBoardAway(scene(), *grid);
  if (!placed) StartRoutine(DestroyRoutine(palette));
  RecordDrop(hexTile.get());

  co_await Wait{kPassDelay};
  CheckAllNeighbours();
  if (placed)
    if (SoundManager* sound = scene().FindSingle<SoundManager>()) sound->WaterPlop();
}

Routine Island::DestroyRoutine(Ref<IslandStock> returnPalette) {
  isDragging = false;
  heldOver.reset();
  RecordDrop(nullptr);
  LeaveBoard(*this);
  if (HexGrid* grid = hexGrid.get()) PutBoardAway(scene(), *grid);

  // Counted back once it is home: an island a move of the level's own sends back, and which
  // touches the palette area on its way, is gone before then and counts once.
  co_await Wait{kReturnGlide};
  if (IslandStock* stock = returnPalette.get()) CountBack(*stock);
  scene().Remove(object());
}

}  // namespace tl
