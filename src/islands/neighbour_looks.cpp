#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "islands/look_pieces.h"
#include "islands/look_switches.h"
#include "islands/type_looks.h"

namespace tl {

namespace {

// Shows junction piece k and, when it was hidden, puts its "Mesh" on the raised spot.
void ShowJunction(const LookPieces& pieces, size_t k) {
  Object* junction = pieces.junctions[k];
  if (!junction || junction->shownSelf()) return;
  junction->Show();
  if (Object* stub = pieces.junctionStubs[k]) stub->localPosition = glm::vec3(0.0f, 0.0f, 0.8f);
}

}  // namespace

void Island::CheckNeighbours() {
  const LookPieces& pieces = PiecesOf(*this);
  const TypeLook& looks = TypeLookOf(type);
  const LookPass pass{*this, pieces, scene()};

  // What every island shares: beaches on the open sides, junctions where roads meet a workplace,
  // closed city walls; the type's own looks come between.
  ShowChildren(pieces.beach, true);
  if (looks.beforeSides) looks.beforeSides(pass);
  for (size_t k = 0; k < 6; ++k) {
    SetShown(pieces.junctions[k], false);
    SetShown(pieces.bridges[k], false);
    ShowChildren(pieces.walls[k], true);
    SetShown(pieces.gates[k], false);

    const Island* n =
        neighbourIslands && k < neighbourIslands->size() ? (*neighbourIslands)[k].get() : nullptr;
    if (!n || rules::InfoOf(n->type).feedsNothing) {
      SetShown(pieces.props[k], false);
      continue;
    }
    if (looks.side) looks.side(pass, k, *n);
    if ((IsWorkplace(type) && n->type == rules::IslandType::Path) ||
        (isPath && IsWorkplace(n->type)))
      ShowJunction(pieces, k);
    SetShown(pieces.beachSides[k], false);
  }
  if (looks.afterSides) looks.afterSides(pass);
}

}  // namespace tl
