#include <string>
#include <string_view>
#include <vector>

#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/decoration.h"

namespace tl {

namespace {

void SetShown(const Ref<Object>& object, bool shown) {
  if (object) object->Show(shown);
}

void ShowChild(const Ref<Object>& parent, std::string_view name, bool shown) {
  if (!parent) return;
  if (Object* child = parent->Child(name)) child->Show(shown);
}

void ShowChildren(const Ref<Object>& parent, bool shown) {
  if (!parent) return;
  for (const auto& child : parent->children()) child->Show(shown);
}

// Every piece below `holder` (itself included), depth first, hidden ones too: the collections
// must not depend on whether the fresh copy is shown yet.
std::vector<Ref<Prop>> PiecesBelow(const Object* holder) {
  std::vector<Ref<Prop>> pieces;
  if (!holder) return pieces;
  for (Prop* piece : holder->GetInChildren<Prop>(true)) pieces.emplace_back(piece);
  return pieces;
}

// The pieces below the child "Props" of a look.
std::vector<Ref<Prop>> PropsOf(const Ref<Object>& look) {
  return look ? PiecesBelow(look->Child("Props")) : std::vector<Ref<Prop>>{};
}

AnimationSwitch* AnimationOf(const Ref<Object>& look) {
  return look ? look->GetInChild<AnimationSwitch>(true) : nullptr;
}

}  // namespace

void Island::SetMesh(rules::IslandType islandType) {
  Object& self = object();

  oldProduction = 0;
  cartObjects = {};
  currentPosition = self.WorldPosition();

  columnObject = Ref<Object>(self.Child("Column"));
  if (locked) {
    ShowChild(Ref<Object>(&self), "LockedBorder", true);
    ShowChild(Ref<Object>(&self), "LockedBadge", true);
  }

  Object* mesh = self.Child("Mesh");
  auto look = [mesh](std::string_view name) {
    return Ref<Object>(mesh ? mesh->Child(name) : nullptr);
  };
  plainObject = look("Plain");
  riverObject = look("River");
  forestObject = look("Forest");
  mountainObject = look("Mountain");
  cropsObject = look("Crops");
  villageObject = look("Village");
  cityObject = look("City");
  fisherObject = look("Fisher");
  mineObject = look("Mine");
  rocksObject = look("Rocks");
  lodgeObject = look("Lodge");
  junctionsObject = look("Junctions");
  bridgesObject = look("Bridges");
  decoObject = look("Deco");
  counterObject = look("Counter");

  const Ref<Object> meshRef(mesh);
  if (mesh)
    for (const auto& child : mesh->children()) {
      child->Show();
      child->localPosition = glm::vec3(0.0f);
    }

  // Generators in hidden parts run too, so a copy of the hidden template gets its rings.
  for (PropGenerator* generator : self.GetInChildren<PropGenerator>(true)) generator->Generate();
  for (DecoGenerator* generator : self.GetInChildren<DecoGenerator>(true)) generator->Generate();

  ShowChildren(meshRef, false);
  SetShown(plainObject, true);
  SetShown(decoObject, true);
  SetShown(junctionsObject, true);
  SetShown(bridgesObject, true);

  junctionObjects = PiecesBelow(junctionsObject.get());
  bridgeObjects = PiecesBelow(bridgesObject.get());
  wallObjects = PiecesBelow(cityObject ? cityObject->Find("Town/Walls") : nullptr);

  currentNeighbourRiverString = "";
  type = islandType;
  propObjects = {};

  // Shows the type's look; the bare island under it stays only where the type keeps it.
  auto showLook = [this](const Ref<Object>& lookObject, bool keepPlain) {
    if (!keepPlain) SetShown(plainObject, false);
    SetShown(lookObject, true);
  };
  if (type == rules::IslandType::Forest) {
    showLook(forestObject, true);
    propObjects = PropsOf(forestObject);
    ShowChild(forestObject, "Tree", false);
  }
  if (type == rules::IslandType::River) {
    showLook(riverObject, false);
    isRiver = true;
  }
  if (type == rules::IslandType::Path) {
    showLook(pathObject, false);
    isPath = true;
  }
  if (type == rules::IslandType::Crops) {
    showLook(cropsObject, false);
    propObjects = PropsOf(cropsObject);
    isWorkshop = isPath = true;
  }
  if (type == rules::IslandType::Village) {
    showLook(villageObject, false);
    propObjects = PropsOf(villageObject);
  }
  if (type == rules::IslandType::City) {
    showLook(cityObject, false);
    isPath = true;
  }
  if (type == rules::IslandType::Lodge) {
    showLook(lodgeObject, false);
    propObjects = PropsOf(lodgeObject);
    isWorkshop = isPath = true;
  }
  if (type == rules::IslandType::Fisher) {
    showLook(fisherObject, false);
    propObjects = PropsOf(fisherObject);
    isWorkshop = isPath = isRiver = true;
  }
  if (type == rules::IslandType::Mine) {
    showLook(mineObject, false);
    propObjects = PropsOf(mineObject);
    isWorkshop = isPath = true;
  }
  if (type == rules::IslandType::Mountain) {
    showLook(mountainObject, false);
    propObjects = PropsOf(mountainObject);
    isMountainConnected = isRiver = true;
  }
  if (type == rules::IslandType::Rocks) {
    showLook(rocksObject, false);
    locked = true;
    ShowChildren(columnObject, false);
    // Removal waits for the end of the frame: all three draws see the same pieces.
    if (Object* pieces = rocksObject ? rocksObject->Child("Props") : nullptr) {
      const int count = static_cast<int>(pieces->ChildCount());
      for (int draw = 0; draw < 3 && count > 0; ++draw)
        scene().Remove(pieces->ChildAt(scene().random().Range(0, count)));
    }
  }

  for (const Ref<Prop>& piece : propObjects)
    if (piece) piece->object().Hide();
  ShowChildren(junctionsObject, false);
  ShowChildren(bridgesObject, false);

  if (type == rules::IslandType::Lodge) ShowChild(lodgeObject, "Chimney", false);
  if (type == rules::IslandType::Mine) ShowChild(mineObject, "Chimney", false);
  if (type == rules::IslandType::Crops)
    if (AnimationSwitch* animation = AnimationOf(cropsObject)) animation->playing = false;
  if (type == rules::IslandType::Fisher)
    for (const Ref<Prop>& piece : propObjects)
      if (piece)
        if (Object* boat = piece->object().Find("Object/Boat")) boat->Hide();
}

}  // namespace tl
