#include "islands/type_looks.h"

#include <array>
#include <string>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "islands/look_pieces.h"
#include "islands/look_switches.h"
#include "presentation/decoration.h"

namespace tl {

using rules::IslandType;

bool IsWorkplace(IslandType type) {
  return type == IslandType::City || rules::TypeIsWorkshop(type);
}

namespace {

// Effects shown by the looks stay this long.
constexpr float kEffectSeconds = 5.0f;

// A copy of `effect` standing at world `position` under the scene root, removed after a while.
void PlaceEffect(Scene& scene, const Ref<Object>& effect, const glm::vec3& position) {
  if (!effect) return;
  Object& copy = scene.Copy(*effect);
  copy.SetWorldPosition(position);
  copy.Show();
  scene.RemoveAfter(copy, kEffectSeconds);
}

// The island in slot k of a neighbour ring, or null.
const Island* SlotOf(const SharedIslands& ring, size_t k) {
  return ring && k < ring->size() ? (*ring)[k].get() : nullptr;
}

// The object of the piece in `pieces` for side k, or null.
Object* PieceAt(const std::vector<Ref<Prop>>& pieces, size_t k) {
  if (k >= pieces.size()) return nullptr;
  Prop* piece = pieces[k].get();
  return piece ? &piece->object() : nullptr;
}

// --- overlays: the river and road pieces laid over rivers, mountains and paths ---

// Leaves `container` holding only the overlay named `wanted` (nothing when `wanted` is empty),
// copied from `library`. A container that already holds exactly that one live overlay keeps it:
// the state is the same as removing it and copying it anew. Overlays taken out are hidden as they
// are removed, so the ones still shown are the live ones until the removal takes effect.
void ReplaceOverlay(Scene& scene, Object& container, const Object* library,
                    std::string_view wanted) {
  Object* keep = nullptr;
  size_t live = 0;
  for (const auto& child : container.children()) {
    if (!child->shownSelf()) continue;
    ++live;
    if (child->name() == wanted) keep = child.get();
  }
  if (live != 1) keep = nullptr;
  for (const auto& child : container.children()) {
    if (child.get() == keep || !child->shownSelf()) continue;
    child->Hide();
    scene.Remove(*child);
  }
  if (keep) {
    keep->localPosition = glm::vec3(0.0f);
    return;
  }
  if (wanted.empty() || !library) return;
  // The libraries hold every code that can occur; a missing one shows nothing.
  Object* overlay = library->Child(wanted);
  if (!overlay) return;
  Object& copy = scene.Copy(*overlay, &container);
  copy.localPosition = glm::vec3(0.0f);
  copy.Show();
}

// The connection code of the sides whose neighbour `joins` ("0-2-3"; "" for none): the name of
// the overlay that joins them.
template <class Joins>
std::string SideCode(const Island& island, Joins joins) {
  std::string code;
  for (size_t k = 0; k < 6; ++k) {
    const Island* n = SlotOf(island.neighbourIslands, k);
    if (!n || n->type == IslandType::Rocks || !joins(n->type)) continue;
    if (!code.empty()) code += '-';
    code += static_cast<char>('0' + k);
  }
  return code;
}

// Lays the overlay of `code` from `library` into `container` and shows the look's base only
// where no overlay joins a side; a river whose code changed splashes.
void LayOverlay(const LookPass& pass, Object* container, const Object* library,
                const std::string& code) {
  Island& island = pass.island;
  SetShown(container, true);
  if (container) ReplaceOverlay(pass.scene, *container, library, code);
  SetShown(pass.pieces.base, code.empty());
  if (!code.empty() && island.type == IslandType::River &&
      code != island.currentNeighbourRiverString && island.hexTile)
    PlaceEffect(pass.scene, island.riverParticle,
                island.hexTile->object().WorldPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
  island.currentNeighbourRiverString = code;
}

const Object* RiverLibrary(const Island& island) {
  const HexGrid* grid = island.hexGrid.get();
  return grid ? grid->riverObjects.get() : nullptr;
}

// --- the types' own looks ---

void SetUpForest(Island& island) {
  if (island.forestObject)
    if (Object* tree = island.forestObject->Child("Tree")) tree->Hide();
}

// Rocks stand on no column and lose three of their pieces at random, so no two look alike.
void SetUpRocks(Island& island) {
  ShowChildren(island.columnObject.get(), false);
  // Removal waits for the end of the frame: all three draws see the same pieces.
  Scene& scene = island.scene();
  if (Object* pieces = island.rocksObject ? island.rocksObject->Child("Props") : nullptr) {
    const int count = static_cast<int>(pieces->ChildCount());
    for (int draw = 0; draw < 3 && count > 0; ++draw)
      scene.Remove(pieces->ChildAt(scene.random().Range(0, count)));
  }
}

// Forests and villages show their icon until a neighbour feeds them.
void ShowUnfed(const LookPass& pass) {
  SetShown(pass.pieces.icon, true);
  SetShown(pass.pieces.grown, false);
}

void ShowFed(const LookPass& pass) {
  SetShown(pass.pieces.icon, false);
  SetShown(pass.pieces.grown, true);
}

// A forest grows a tree towards a fed river or a forest fed by one; the other sides keep their
// tree only towards rivers.
void ForestSide(const LookPass& pass, size_t k, const Island& n) {
  Object* prop = pass.pieces.props[k];
  if (!n.isRiverConnected && n.type != IslandType::River) SetShown(prop, false);
  if (!n.Feeds(IslandType::Forest)) return;
  ShowFed(pass);
  if (prop && !prop->shownSelf()) {
    prop->Show();
    PlaceEffect(pass.scene, pass.island.treeParticle, prop->WorldPosition());
  }
}

void VillageSide(const LookPass& pass, size_t k, const Island& n) {
  const bool grows = n.Feeds(IslandType::Village);
  if (grows) ShowFed(pass);
  SetShown(pass.pieces.props[k], grows);
}

void CropsSide(const LookPass& pass, size_t k, const Island& n) {
  if (n.type == IslandType::River) SetShown(pass.pieces.props[k], n.isMountainConnected);
}

// A workshop shows the piece towards each side that feeds it, and leaves the others be.
void FedSide(const LookPass& pass, size_t k, const Island& n) {
  if (n.Feeds(pass.island.type)) SetShown(pass.pieces.props[k], true);
}

// The city opens a gate in its wall towards every road.
void CitySide(const LookPass& pass, size_t k, const Island& n) {
  if (!n.isPath || !pass.pieces.walls[k]) return;
  ShowChildren(pass.pieces.walls[k], false);
  SetShown(pass.pieces.gates[k], true);
}

// A chimney smokes while its workshop produces; the city paths switch it off again when the
// workshop has no road.
void SetChimney(const LookPieces& pieces, bool on) {
  SetShown(pieces.chimney, on);
}

void SetSails(const LookPieces& pieces, bool on) {
  if (pieces.animation) pieces.animation->playing = on;
}

void SetBoats(const LookPieces& pieces, bool on) {
  for (Object* boat : pieces.boats) boat->Show(on);
}

// The working look follows production; the city paths switch it off again without a road.
void ShowWorkingByProduction(const LookPass& pass) {
  TypeLookOf(pass.island.type).working(pass.pieces, pass.island.production >= 1);
}

// A lake: the rivers on two adjacent sides and the one between them, all fed.
void FisherLakes(const LookPass& pass) {
  const Island& island = pass.island;
  for (size_t i = 0; i < 6; ++i) {
    SetShown(pass.pieces.props[i], false);
    const auto feeds = [&island](const Island* n) { return n && n->Feeds(island.type); };
    if (feeds(SlotOf(island.neighbourIslands, i)) &&
        feeds(SlotOf(island.neighbourIslands, (i + 1) % 6)) &&
        feeds(SlotOf(island.neighbourIslands2_2, i)))
      SetShown(pass.pieces.props[i], true);
  }
}

// A mountain keeps its pool until a river leaves it.
void MountainStart(const LookPass& pass) {
  SetShown(pass.pieces.rivers, false);
  SetShown(pass.pieces.base, true);
}

void MountainOverlay(const LookPass& pass) {
  if (!pass.island.isMountainConnected) return;
  LayOverlay(pass, pass.pieces.rivers, RiverLibrary(pass.island),
             SideCode(pass.island, [](IslandType other) { return other == IslandType::River; }));
}

// A fed river joins the rivers, fishers and mountains beside it; an unfed one keeps its pond.
void RiverOverlay(const LookPass& pass) {
  const LookPieces& pieces = pass.pieces;
  SetShown(pieces.base, true);
  ShowChildren(pieces.covers, false);
  Island& island = pass.island;
  if (!island.isMountainConnected) {
    if (pieces.rivers) ReplaceOverlay(pass.scene, *pieces.rivers, nullptr, "");
    return;
  }
  LayOverlay(pass, pieces.rivers, RiverLibrary(island), SideCode(island, [](IslandType other) {
               return other == IslandType::River || other == IslandType::Fisher ||
                      other == IslandType::Mountain;
             }));
  // The gaps between rivers on neighbouring sides 0, 1 and 2 are covered with water.
  auto riverAt = [&island](size_t k) {
    const Island* n = SlotOf(island.neighbourIslands, k);
    return n && n->type == IslandType::River;
  };
  Object* covers = pieces.covers;
  if (covers && riverAt(0) && riverAt(1) && covers->ChildCount() > 0) covers->ChildAt(0).Show();
  if (covers && riverAt(1) && riverAt(2) && covers->ChildCount() > 1) covers->ChildAt(1).Show();
}

// A path joined to a workshop's road lays the road towards every road-carrying neighbour.
void PathOverlay(const LookPass& pass) {
  const LookPieces& pieces = pass.pieces;
  SetShown(pieces.base, true);
  Island& island = pass.island;
  if (!island.isWorkShopConnected) {
    if (pieces.paths) ReplaceOverlay(pass.scene, *pieces.paths, nullptr, "");
    return;
  }
  const HexGrid* grid = island.hexGrid.get();
  LayOverlay(pass, pieces.paths, grid ? grid->pathsObjects.get() : nullptr,
             SideCode(island, [](IslandType other) {
               return other == IslandType::Path || IsWorkplace(other);
             }));
}

// The looks of every type, by the enum's value.
constexpr std::array<TypeLook, rules::kIslandTypes.size() + 1> kTypeLooks = [] {
  std::array<TypeLook, rules::kIslandTypes.size() + 1> looks{};
  auto at = [&looks](IslandType type) -> TypeLook& { return looks[static_cast<size_t>(type)]; };
  at(IslandType::Path) = {.look = &Island::pathObject, .afterSides = PathOverlay};
  at(IslandType::River) = {
      .look = &Island::riverObject, .lookName = "River", .afterSides = RiverOverlay};
  at(IslandType::Forest) = {.look = &Island::forestObject,
                            .lookName = "Forest",
                            .keepsPlain = true,
                            .hasProps = true,
                            .grownName = "Tree",
                            .setUp = SetUpForest,
                            .beforeSides = ShowUnfed,
                            .side = ForestSide};
  at(IslandType::Mountain) = {.look = &Island::mountainObject,
                              .lookName = "Mountain",
                              .hasProps = true,
                              .beforeSides = MountainStart,
                              .afterSides = MountainOverlay};
  at(IslandType::Rocks) = {.look = &Island::rocksObject, .lookName = "Rocks", .setUp = SetUpRocks};
  at(IslandType::Crops) = {.look = &Island::cropsObject,
                           .lookName = "Crops",
                           .hasProps = true,
                           .side = CropsSide,
                           .afterSides = ShowWorkingByProduction,
                           .working = SetSails};
  at(IslandType::Lodge) = {.look = &Island::lodgeObject,
                           .lookName = "Lodge",
                           .hasProps = true,
                           .side = FedSide,
                           .afterSides = ShowWorkingByProduction,
                           .working = SetChimney};
  at(IslandType::Fisher) = {.look = &Island::fisherObject,
                            .lookName = "Fisher",
                            .hasProps = true,
                            .afterSides = FisherLakes,
                            .working = SetBoats};
  at(IslandType::Mine) = {.look = &Island::mineObject,
                          .lookName = "Mine",
                          .hasProps = true,
                          .side = FedSide,
                          .afterSides = ShowWorkingByProduction,
                          .working = SetChimney};
  at(IslandType::Village) = {.look = &Island::villageObject,
                             .lookName = "Village",
                             .hasProps = true,
                             .grownName = "House",
                             .beforeSides = ShowUnfed,
                             .side = VillageSide};
  at(IslandType::City) = {.look = &Island::cityObject, .lookName = "City", .side = CitySide};
  return looks;
}();

}  // namespace

const TypeLook& TypeLookOf(IslandType type) {
  const size_t index = static_cast<size_t>(type);
  return kTypeLooks[index < kTypeLooks.size() ? index : 0];
}

std::span<const TypeLook> AllTypeLooks() {
  return kTypeLooks;
}

Object* LookObjectOf(const Island& island) {
  const TypeLook& looks = TypeLookOf(island.type);
  if (looks.lookName.empty()) return looks.look ? (island.*looks.look).get() : nullptr;
  const Object* mesh = island.object().Child("Mesh");
  return mesh ? mesh->Child(looks.lookName) : nullptr;
}

LookPieces FindLookPieces(const Island& island) {
  LookPieces pieces;
  const TypeLook& looks = TypeLookOf(island.type);
  if (Object* look = LookObjectOf(island)) {
    pieces.look = look;
    pieces.icon = look->Child("Icon");
    if (!looks.grownName.empty()) pieces.grown = look->Child(looks.grownName);
    pieces.base = look->Child("Base");
    pieces.chimney = look->Child("Chimney");
    pieces.covers = look->Child("Covers");
    pieces.animation = look->GetInChild<AnimationSwitch>(true);
  }
  if (const Object* mesh = island.object().Child("Mesh")) {
    pieces.rivers = mesh->Child("Rivers");
    pieces.paths = mesh->Child("Paths");
  }
  pieces.beach = island.columnObject ? island.columnObject->Child("Beach") : nullptr;
  for (size_t k = 0; k < 6; ++k) {
    if (pieces.beach && k < pieces.beach->ChildCount())
      pieces.beachSides[k] = &pieces.beach->ChildAt(k);
    pieces.props[k] = PieceAt(island.propObjects, k);
    pieces.junctions[k] = PieceAt(island.junctionObjects, k);
    pieces.junctionStubs[k] = pieces.junctions[k] ? pieces.junctions[k]->Child("Mesh") : nullptr;
    pieces.bridges[k] = PieceAt(island.bridgeObjects, k);
    pieces.walls[k] = PieceAt(island.wallObjects, k);
    pieces.gates[k] = pieces.walls[k] ? pieces.walls[k]->Child("Gate") : nullptr;
  }
  for (const Ref<Prop>& piece : island.propObjects)
    if (piece)
      if (Object* boat = piece->object().Find("Object/Boat")) pieces.boats.push_back(boat);
  return pieces;
}

const LookPieces& PiecesOf(Island& island) {
  if (!island.lookCache.pieces) island.lookCache.pieces = FindLookPieces(island);
  return *island.lookCache.pieces;
}

void SetWorkingLook(Island& island, bool on) {
  if (const auto working = TypeLookOf(island.type).working) working(PiecesOf(island), on);
}

}  // namespace tl
