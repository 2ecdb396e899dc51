#include <string_view>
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

  // Every look of every type, found by its name among the "Mesh" children.
  Object* mesh = self.Child("Mesh");
  auto find = [mesh](std::string_view name) {
    return Ref<Object>(mesh ? mesh->Child(name) : nullptr);
  };
  for (const auto& [field, name] : kSharedParts) this->*field = find(name);
  for (const TypeLook& looks : AllTypeLooks())
    if (looks.look && !looks.lookName.empty()) this->*looks.look = find(looks.lookName);

  if (mesh)
    for (const auto& child : mesh->children()) {
      child->Show();
      child->localPosition = glm::vec3(0.0f);
    }

  // Generators in hidden parts run too, so a copy of the hidden template gets its rings.
  for (PropGenerator* generator : self.GetInChildren<PropGenerator>(true)) generator->Generate();
  for (DecoGenerator* generator : self.GetInChildren<DecoGenerator>(true)) generator->Generate();

  ShowChildren(mesh, false);
  for (const Ref<Object>* shared : {&plainObject, &decoObject, &junctionsObject, &bridgesObject})
    SetShown(shared->get(), true);

  junctionObjects = PiecesBelow(junctionsObject.get());
  bridgeObjects = PiecesBelow(bridgesObject.get());
  wallObjects = PiecesBelow(cityObject ? cityObject->Find("Town/Walls") : nullptr);

  currentNeighbourRiverString = "";
  type = islandType;
  propObjects = {};

  // The type's look, shown over the bare island where the type keeps it, and the flags the type
  // starts with.
  const TypeLook& looks = TypeLookOf(type);
  if (looks.look) {
    Object* look = (this->*looks.look).get();
    if (!looks.keepsPlain) SetShown(plainObject.get(), false);
    SetShown(look, true);
    if (looks.hasProps) propObjects = PiecesBelow(look ? look->Child("Props") : nullptr);
  }
  const rules::IslandTypeInfo& info = rules::InfoOf(type);
  if (info.carriesRoads) isPath = true;
  if (info.isWorkshop) isWorkshop = true;
  if (info.carriesWater) isRiver = true;
  if (info.feedsItself) isMountainConnected = true;
  if (info.alwaysLocked) locked = true;
  if (looks.setUp) looks.setUp(*this);

  lookCache.Clear();
  for (const Ref<Prop>& piece : propObjects)
    if (piece) piece->object().Hide();
  ShowChildren(junctionsObject.get(), false);
  ShowChildren(bridgesObject.get(), false);
  SetWorkingLook(*this, false);
}

}  // namespace tl
