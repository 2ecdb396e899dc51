#include <string>
#include <string_view>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/decoration.h"
#include "rules/production.h"

namespace tl {

namespace {

// Effects shown by the looks stay this long.
constexpr float kEffectSeconds = 5.0f;

void SetShown(Object* object, bool shown) {
  if (object) object->Show(shown);
}

Object* ChildOf(const Ref<Object>& parent, std::string_view name) {
  return parent ? parent->Child(name) : nullptr;
}

void ShowChildren(Object* parent, bool shown) {
  if (!parent) return;
  for (const auto& child : parent->children()) child->Show(shown);
}

// The object of the piece in `pieces` for side k, or null.
Object* PieceAt(const std::vector<Ref<Prop>>& pieces, size_t k) {
  if (k >= pieces.size()) return nullptr;
  Prop* piece = pieces[k].get();
  return piece ? &piece->object() : nullptr;
}

// The types whose roads a path joins: the city and the workshops.
bool IsWorkplace(rules::IslandType type) {
  return type == rules::IslandType::City || rules::TypeIsWorkshop(type);
}

// The island in slot k of a neighbour ring, or null.
const Island* SlotOf(const SharedIslands& ring, size_t k) {
  return ring && k < ring->size() ? (*ring)[k].get() : nullptr;
}

bool IsFedRiver(const Island* island) {
  return island && island->type == rules::IslandType::River && island->isMountainConnected;
}

// A copy of `effect` standing at world `position` under the scene root, removed after a while.
void PlaceEffect(Scene& scene, const Ref<Object>& effect, const glm::vec3& position) {
  if (!effect) return;
  Object& copy = scene.Copy(*effect);
  copy.SetWorldPosition(position);
  copy.Show();
  scene.RemoveAfter(copy, kEffectSeconds);
}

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

// Shows junction piece `junction` and, when it was hidden, sets its "Mesh" to the raised spot.
void ShowJunction(Object* junction) {
  if (!junction || junction->shownSelf()) return;
  junction->Show();
  if (Object* mesh = junction->Child("Mesh")) mesh->localPosition = glm::vec3(0.0f, 0.0f, 0.8f);
}

}  // namespace

void Island::CheckNeighbours() {
  Object& self = object();
  Scene& screen = scene();
  const bool isForest = type == rules::IslandType::Forest;
  const bool isVillageType = type == rules::IslandType::Village;
  const bool isCrops = type == rules::IslandType::Crops;
  const bool isLodge = type == rules::IslandType::Lodge;
  const bool isMine = type == rules::IslandType::Mine;
  const bool isCity = type == rules::IslandType::City;
  const bool isRiverType = type == rules::IslandType::River;
  const bool isMountain = type == rules::IslandType::Mountain;
  const bool isPathType = type == rules::IslandType::Path;
  const bool hasProps = !propObjects.empty();
  auto prop = [&](size_t k) { return hasProps ? PieceAt(propObjects, k) : nullptr; };

  Object* mesh = self.Child("Mesh");
  Object* rivers = mesh ? mesh->Child("Rivers") : nullptr;
  Object* paths = mesh ? mesh->Child("Paths") : nullptr;
  Object* beach = ChildOf(columnObject, "Beach");

  std::string riverCode;
  std::string roadCode;
  ShowChildren(beach, true);

  if (isForest) {
    SetShown(ChildOf(forestObject, "Icon"), true);
    SetShown(ChildOf(forestObject, "Tree"), false);
  }
  if (isVillageType) {
    SetShown(ChildOf(villageObject, "Icon"), true);
    SetShown(ChildOf(villageObject, "House"), false);
  }
  if (isMountain) {
    SetShown(rivers, false);
    SetShown(ChildOf(mountainObject, "Base"), true);
  }

  for (size_t k = 0; k < 6; ++k) {
    SetShown(PieceAt(junctionObjects, k), false);
    SetShown(PieceAt(bridgeObjects, k), false);
    Object* wall = PieceAt(wallObjects, k);
    ShowChildren(wall, true);
    SetShown(wall ? wall->Child("Gate") : nullptr, false);

    const Island* n = SlotOf(neighbourIslands, k);
    if (!n || n->type == rules::IslandType::Rocks) {
      SetShown(prop(k), false);
      continue;
    }
    const rules::IslandType other = n->type;

    if (isForest && !n->isRiverConnected && other != rules::IslandType::River)
      SetShown(prop(k), false);
    if (isForest &&
        (IsFedRiver(n) || (other == rules::IslandType::Forest && n->isRiverConnected))) {
      SetShown(ChildOf(forestObject, "Icon"), false);
      SetShown(ChildOf(forestObject, "Tree"), true);
      if (Object* piece = prop(k); piece && !piece->shownSelf()) {
        piece->Show();
        PlaceEffect(screen, treeParticle, piece->WorldPosition());
      }
    }
    if (isCrops && other == rules::IslandType::River) SetShown(prop(k), n->isMountainConnected);
    if (isVillageType) {
      const bool counts =
          rules::GrowsVillage(other, n->isWorkshop, n->isWorkShopConnected, n->isVillageConnected);
      if (counts) {
        SetShown(ChildOf(villageObject, "Icon"), false);
        SetShown(ChildOf(villageObject, "House"), true);
      }
      SetShown(prop(k), counts);
    }
    if (isCity && n->isPath && wall) {
      ShowChildren(wall, false);
      SetShown(wall->Child("Gate"), true);
    }
    if (isLodge && other == rules::IslandType::Forest && n->isRiverConnected)
      SetShown(prop(k), true);
    if (isMine && other == rules::IslandType::Mountain) SetShown(prop(k), true);

    if ((IsWorkplace(type) && other == rules::IslandType::Path) || (isPath && IsWorkplace(other)))
      ShowJunction(PieceAt(junctionObjects, k));

    const char side[] = {static_cast<char>('0' + k), '-', '\0'};
    if (other == rules::IslandType::River ||
        (isRiverType &&
         (other == rules::IslandType::Fisher || other == rules::IslandType::Mountain)))
      riverCode += side;
    if (other == rules::IslandType::Path || IsWorkplace(other)) roadCode += side;

    SetShown(beach && k < beach->ChildCount() ? &beach->ChildAt(k) : nullptr, false);
  }

  // The working look follows production here; the city paths switch it off again when the
  // workshop has no road.
  if (isLodge || isMine) {
    Object* chimney = ChildOf(isLodge ? lodgeObject : mineObject, "Chimney");
    SetShown(chimney, false);
    if (production >= 1) SetShown(chimney, true);
  }
  if (isCrops) {
    if (AnimationSwitch* animation =
            cropsObject ? cropsObject->GetInChild<AnimationSwitch>(true) : nullptr) {
      animation->playing = false;
      if (production >= 1) animation->playing = true;
    }
  }

  const HexGrid* grid = hexGrid.get();
  if (isRiverType) {
    SetShown(ChildOf(riverObject, "Base"), true);
    ShowChildren(ChildOf(riverObject, "Covers"), false);
  }
  if (isPathType) SetShown(ChildOf(pathObject, "Base"), true);

  const bool choosesOverlay =
      ((isRiverType || isMountain) && isMountainConnected) || (isPathType && isWorkShopConnected);
  if (choosesOverlay) {
    Object* container = isPathType ? paths : rivers;
    const Object* library =
        grid ? (isPathType ? grid->pathsObjects : grid->riverObjects).get() : nullptr;
    Object* base = ChildOf(isPathType    ? pathObject
                           : isRiverType ? riverObject
                                         : mountainObject,
                           "Base");
    std::string code = isPathType ? roadCode : riverCode;
    if (!code.empty()) code.pop_back();
    SetShown(container, true);
    if (container) ReplaceOverlay(screen, *container, library, code);
    if (!code.empty()) {
      SetShown(base, false);
      if (isRiverType && code != currentNeighbourRiverString && hexTile)
        PlaceEffect(screen, riverParticle,
                    hexTile->object().WorldPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    } else {
      SetShown(base, true);
    }
    currentNeighbourRiverString = code;
    if (isRiverType) {
      auto riverAt = [this](size_t k) {
        const Island* n = SlotOf(neighbourIslands, k);
        return n && n->type == rules::IslandType::River;
      };
      Object* covers = ChildOf(riverObject, "Covers");
      if (covers && riverAt(0) && riverAt(1) && covers->ChildCount() > 0) covers->ChildAt(0).Show();
      if (covers && riverAt(1) && riverAt(2) && covers->ChildCount() > 1) covers->ChildAt(1).Show();
    }
  } else if ((isRiverType && rivers) || (isPathType && paths)) {
    // An unfed river or an unjoined path keeps only its base.
    ReplaceOverlay(screen, isRiverType ? *rivers : *paths, nullptr, "");
  }

  if (type == rules::IslandType::Fisher) {
    // A lake: the rivers on two adjacent sides and the one between them, all fed.
    for (size_t i = 0; i < 6; ++i) {
      SetShown(prop(i), false);
      if (IsFedRiver(SlotOf(neighbourIslands, i)) &&
          IsFedRiver(SlotOf(neighbourIslands, (i + 1) % 6)) &&
          IsFedRiver(SlotOf(neighbourIslands2_2, i)))
        SetShown(prop(i), true);
    }
  }
}

}  // namespace tl
