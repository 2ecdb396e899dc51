#include <string_view>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "islands/look_switches.h"
#include "islands/type_looks.h"
#include "presentation/decoration.h"

namespace tl {

namespace {

// The parts every island's "Mesh" holds whatever its type, by the fields that keep them.
constexpr std::pair<Ref<Object> Island::*, std::string_view> kSharedParts[] = {
    {&Island::plainObject, "Plain"},
    {&Island::junctionsObject, "Junctions"},
    {&Island::bridgesObject, "Bridges"},
    {&Island::decoObject, "Deco"},
    {&Island::counterObject, "Counter"}};

// Every piece below `holder` (itself included), depth first, hidden ones too: the collections
// must not depend on whether the fresh copy is shown yet.
std::vector<Ref<Prop>> PiecesBelow(const Object* holder) {
  std::vector<Ref<Prop>> pieces;
  if (!holder) return pieces;
  for (Prop* piece : holder->GetInChildren<Prop>(true)) pieces.emplace_back(piece);
  return pieces;
}

// Points every look field of `island` at its look among the "Mesh" children, found by name.
void FindLooks(Island& island, const Object* mesh) {
  auto find = [mesh](std::string_view name) {
    return Ref<Object>(mesh ? mesh->Child(name) : nullptr);
  };
  for (const auto& [field, name] : kSharedParts) island.*field = find(name);
  for (const TypeLook& looks : AllTypeLooks())
    if (looks.look && !looks.lookName.empty()) island.*looks.look = find(looks.lookName);
}

// Builds the rings of side pieces, leaves only the parts every type shares shown and collects
// the junctions, bridges and city walls by side.
void SetOutMesh(Island& island, Object* mesh) {
  if (mesh)
    for (const auto& child : mesh->children()) {
      child->Show();
      child->localPosition = glm::vec3(0.0f);
    }
  // Generators in hidden parts run too, so a copy of the hidden template gets its rings.
  Object& self = island.object();
  for (PropGenerator* generator : self.GetInChildren<PropGenerator>(true)) generator->Generate();
  for (DecoGenerator* generator : self.GetInChildren<DecoGenerator>(true)) generator->Generate();

  ShowChildren(mesh, false);
  for (const Ref<Object>* shared :
       {&island.plainObject, &island.decoObject, &island.junctionsObject, &island.bridgesObject})
    SetShown(shared->get(), true);
  island.junctionObjects = PiecesBelow(island.junctionsObject.get());
  island.bridgeObjects = PiecesBelow(island.bridgesObject.get());
  island.wallObjects =
      PiecesBelow(island.cityObject ? island.cityObject->Find("Town/Walls") : nullptr);
}

// Shows the type's look, over the bare island where the type keeps it, collects its side props
// and sets the flags the type starts with.
void TakeTypeLook(Island& island) {
  const TypeLook& looks = TypeLookOf(island.type);
  island.propObjects = {};
  if (looks.look || !looks.lookName.empty()) {
    Object* look = LookObjectOf(island);
    if (!looks.keepsPlain) SetShown(island.plainObject.get(), false);
    SetShown(look, true);
    if (looks.hasProps) island.propObjects = PiecesBelow(look ? look->Child("Props") : nullptr);
  }
  const rules::IslandTypeInfo& info = rules::InfoOf(island.type);
  if (info.carriesRoads) island.isPath = true;
  if (info.isWorkshop) island.isWorkshop = true;
  if (info.carriesWater) island.isRiver = true;
  if (info.feedsItself) island.isMountainConnected = true;
  if (info.alwaysLocked) island.locked = true;
  if (looks.setUp) looks.setUp(island);
}

}  // namespace

void Island::SetMesh(rules::IslandType islandType) {
  Object& self = object();
  oldProduction = 0;
  cartObjects = {};
  currentPosition = self.WorldPosition();
  columnObject = Ref<Object>(self.Child("Column"));
  if (locked) {
    SetShown(self.Child("LockedBorder"), true);
    SetShown(self.Child("LockedBadge"), true);
  }

  Object* mesh = self.Child("Mesh");
  FindLooks(*this, mesh);
  SetOutMesh(*this, mesh);
  currentNeighbourRiverString = "";
  type = islandType;
  TakeTypeLook(*this);

  // Every switched piece starts off; the passes switch them on.
  lookCache.Clear();
  for (const Ref<Prop>& piece : propObjects)
    if (piece) piece->object().Hide();
  ShowChildren(junctionsObject.get(), false);
  ShowChildren(bridgesObject.get(), false);
  SetWorkingLook(*this, false);
}

}  // namespace tl
