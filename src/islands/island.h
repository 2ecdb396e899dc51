#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "islands/look_pieces.h"
#include "rules/city_route.h"
#include "rules/island_types.h"
#include "rules/links.h"
#include "rules/move.h"

namespace tl {

class HexGrid;
class HexTile;
class IslandStock;
class LevelGate;
class Object;
class Prop;

// A held island floats this far above the board plane.
inline constexpr float kHeldHeight = 0.5f;

class Island;
// A list of islands shared as an immutable value: neighbour rings and city routes are replaced,
// never changed in place, so a reader that kept one (a cart) keeps what it held.
using IslandList = std::vector<Ref<Island>>;
using SharedIslands = std::shared_ptr<const IslandList>;
// The board cells around an island, one slot per side, shared the same way.
using SharedTiles = std::shared_ptr<const std::vector<Ref<HexTile>>>;

// What one neighbour array was last filled from: the array itself and, by slot, the island or
// cell put there. Only compared, never followed.
template <class T>
struct LinkedRing {
  const void* ring = nullptr;
  std::array<const T*, 6> entries{};
};

// What an island's four neighbour arrays were last filled from, so a pass that finds the same
// keeps them. A copied island starts with nothing and fills its own.
struct NeighbourSources {
  NeighbourSources() = default;
  NeighbourSources(const NeighbourSources&) {}
  NeighbourSources& operator=(const NeighbourSources&) {
    neighbourIslands = {};
    neighbourIslands2 = {};
    neighbourIslands2_2 = {};
    neighbourHexes = {};
    return *this;
  }

  LinkedRing<Island> neighbourIslands;
  LinkedRing<Island> neighbourIslands2;
  LinkedRing<Island> neighbourIslands2_2;
  LinkedRing<HexTile> neighbourHexes;
};

// The record of an island piece on the board or on a palette: its type, where it stands, its links
// to its neighbours, the flags and counters the rules compute, its looks and the carts it sent.
class Island : public ComponentOf<Island> {
 public:
  Island();

  // On a copy: points the look fields that named the original's own children at the copy's.
  void OnCreate() override;

  // The island type, `None` for a code without type.
  rules::IslandType type = rules::IslandType::None;
  // True while the player holds the island.
  bool isDragging = false;
  // While the keys hold the island: the board point it floats over, in place of the pointer's.
  std::optional<glm::vec3> heldOver;
  // Where the island glides to whenever it is not held.
  glm::vec3 currentPosition{0.0f};

  // --- looks, found by SetMesh among the island's children ---
  Ref<Object> columnObject;
  Ref<Object> plainObject;
  Ref<Object> riverObject;
  // The path look; set on the template, not looked up.
  Ref<Object> pathObject;
  Ref<Object> forestObject;
  Ref<Object> mountainObject;
  Ref<Object> rocksObject;
  Ref<Object> cropsObject;
  Ref<Object> villageObject;
  Ref<Object> cityObject;
  Ref<Object> lodgeObject;
  Ref<Object> fisherObject;
  Ref<Object> mineObject;
  Ref<Object> junctionsObject;
  Ref<Object> wallsObject;
  Ref<Object> bridgesObject;
  Ref<Object> decoObject;
  Ref<Object> counterObject;
  Ref<Object> hexMask;
  Ref<Object> lockedObject;

  // --- templates set on the island template ---
  Ref<Object> splashObject;
  Ref<Object> treeParticle;
  Ref<Object> riverParticle;
  Ref<Object> poofParticle;
  Ref<Object> cartObject;
  Ref<Object> winCartObject;
  Ref<Object> populObject;
  Ref<Object> lockedPopupObject;

  // --- neighbour links, replaced by every evaluation pass (empty until the first) ---
  // Adjacent islands by side.
  SharedIslands neighbourIslands;
  // Islands two cells straight out, by side.
  SharedIslands neighbourIslands2;
  // Second-ring islands between side k and side k + 1.
  SharedIslands neighbourIslands2_2;
  // Adjacent board cells by side.
  SharedTiles neighbourHexes;
  // What the four arrays above were last filled from.
  NeighbourSources linkedFrom;

  // The chosen route to the city, without the island itself; shared with the carts on it.
  SharedIslands currentCityPath;

  // Seconds left at the hover height after a release.
  float hoverTimer = 0.0f;
  float cartTimer = 0.0f;

  Ref<HexGrid> hexGrid;
  Ref<LevelGate> mainActivity;
  // The cell the island stands on; empty while it is held.
  Ref<HexTile> hexTile;
  // The last cell the island was put on.
  Ref<HexTile> currentHexTile;
  // Axial coordinates of the island's cell, copied from the cell.
  int32_t qC = 0;
  int32_t rC = 0;

  // The connection code of the overlay shown last.
  std::string currentNeighbourRiverString;
  std::string riverObjectName;
  int32_t currentWorkshopNumber = 0;
  // Production as computed by the rules.
  int32_t production = 0;
  // Production while producing, else 0.
  int32_t currentProduction = 0;
  // `currentProduction` after the previous evaluation.
  int32_t oldProduction = 0;

  // Direction-bound pieces, six slots each (empty until SetMesh collects them).
  std::vector<Ref<Prop>> propObjects;
  std::vector<Ref<Prop>> junctionObjects;
  std::vector<Ref<Prop>> bridgeObjects;
  std::vector<Ref<Prop>> wallObjects;
  // Carts this island sent that may still be on their way.
  std::vector<Ref<Object>> cartObjects;
  // The pieces of the looks, found once, and the inputs the looks were last applied from.
  LookCache lookCache;

  bool locked = false;
  bool isPath = false;
  bool isRiver = false;
  bool isBridge = false;
  bool isVillage = false;
  bool isWorkshop = false;
  bool isProducing = false;
  bool isMountainConnected = false;
  bool isRiverConnected = false;
  bool isWorkShopConnected = false;
  bool isVillageConnected = false;
  // Put on a board cell at least once; never cleared.
  bool placed = false;
  // The palette the island came from, until it is put on a board cell.
  Ref<IslandStock> palette;
  // Where the player lifted the island from, as a move without its target (a board position or
  // a palette slot); set by the press, cleared once the drop is recorded.
  std::optional<rules::Move> liftedFrom;

  // Gives a fresh copy its type's looks and starting state; called once, right after the copy.
  void SetMesh(rules::IslandType islandType);

  // --- dragging and dropping ---
  // A press: a locked island hops, shakes, says no and shows its popup; a free one is lifted off
  // its cell (its palette puts out the next one), the board is shown, a pass runs and the preview
  // is drawn. An island already held is not lifted again.
  void OnPress() override;
  // A release drops the held island: it lands on a free cell under it or goes back.
  void OnRelease() override;
  // Follows the pointer (or `heldOver`) 0.5 above the board while held; otherwise hovers,
  // settles and glides to `currentPosition`.
  void OnFrame(float dt) override;
  // Touching the palette area sends a placed path, river, forest or village island back to the
  // palette of its type.
  void OnTriggerEnter(Collider& other) override;
  // The point of the board plane (y = 0, whatever `z`) under the pointer.
  glm::vec3 GetWorldPosition(float z) const;
  // The drop: lands the island or sends it back, splashes, hides the board and the preview, and
  // 0.2 s later runs a pass and plays the water sound when the island stands on the board.
  Routine MouseUpRoutine();
  // Sends the island back to `returnPalette`: out of the board's islands at once, counted back
  // into the palette's stock and removed once it has glided there.
  Routine DestroyRoutine(Ref<IslandStock> returnPalette);
  // Hands the finished drag to the level controller as the move from `liftedFrom` to `landing`
  // (a board cell; null for the palette), unless it changed nothing; true when the level took
  // the move and shows it.
  bool RecordDrop(const HexTile* landing);

  // --- placement preview ---
  // On the held island: outlines every cell, fills the free cells where it would be fed or
  // connected, crosses every rocks island and, for a lodge, counts the fed forests by cell.
  void ShowNeighbours();
  // On the released island: puts it on the free board cell its collider overlaps whose centre is
  // nearest its own (the drop's move, handed to the level, which shows it), or back on the cell
  // it was lifted from.
  void CheckIntersections();

  // --- rules: the evaluation pass and what it applies to each island ---
  // True when this island, by its type and flags, feeds a neighbouring island of type `fed`.
  bool Feeds(rules::IslandType fed) const {
    return rules::Feeds(fed, type, isWorkshop,
                        rules::ChainBitsOf(isMountainConnected, isRiverConnected,
                                           isWorkShopConnected, isVillageConnected));
  }
  // Recomputes the whole board from where the islands stand (links, chain flags, production,
  // looks, city routes), then runs the level controller's requirements check.
  void CheckAllNeighbours();
  // Replaces the four neighbour arrays by new ones holding the islands and cells that `links`
  // names by index into `islands` and `tiles`.
  void SetNeighbours(const rules::IslandLinks& links, std::span<Island* const> islands,
                     std::span<HexTile* const> tiles);
  // Joins the island's looks to its neighbours (props, icons, chimneys, animation, beaches,
  // junctions, gates, overlays) from the links, flags and production already written.
  void CheckNeighbours();
  // For a workshop: takes its road state from `route` (island indices into `islands`), switches
  // its working look, keeps or replaces its route, removes its carts when it stops producing
  // and shows a popup when its counted production changed. Other islands are left untouched.
  void CheckPaths(const rules::CityRoute& route, std::span<Island* const> islands);
};

}  // namespace tl
