#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/ref.h"
#include "rules/island_types.h"

namespace tl {

class Island;
class Object;
class Scene;
struct LookPieces;

// What one pass hands a type's neighbour looks: the island, its pieces and its scene.
struct LookPass {
  Island& island;
  const LookPieces& pieces;
  Scene& scene;
};

// How the looks of one island type are applied: which look it shows, how it sets out and how it
// joins its neighbours. Every hook may be empty.
struct TypeLook {
  // The island's field that holds the type's look, if it has one of its own.
  Ref<Object> Island::*look = nullptr;
  // The name of the look among the island's "Mesh" children, by which the type's copy finds it
  // (into `look` when the type has that field); empty for a look the island template sets itself.
  std::string_view lookName = {};
  // The bare island ("Plain") stays shown under the look.
  bool keepsPlain = false;
  // The pieces below the look's "Props" are the island's side props.
  bool hasProps = false;
  // The look's child shown once the island is fed ("Tree", "House"), if any.
  std::string_view grownName = {};
  // The type's own start, after its look is shown and its flags are set.
  void (*setUp)(Island& island) = nullptr;
  // Resets the look before the sides are joined.
  void (*beforeSides)(const LookPass& pass) = nullptr;
  // Joins the look to the live, non-rocks neighbour `n` on side `k`.
  void (*side)(const LookPass& pass, size_t k, const Island& n) = nullptr;
  // Finishes the look once every side is joined: working looks, overlays, lakes.
  void (*afterSides)(const LookPass& pass) = nullptr;
  // Switches a workshop's working look (smoke, turning sails, boats) on or off.
  void (*working)(const LookPieces& pieces, bool on) = nullptr;
};

// The looks of `type`; `None` has none.
const TypeLook& TypeLookOf(rules::IslandType type);

// The looks of every type, `None` first, then in the order of the type table.
std::span<const TypeLook> AllTypeLooks();

// True for the types whose road a path joins with a junction: the city and the workshops.
bool IsWorkplace(rules::IslandType type);

// The object of `island`'s type look: its "Mesh" child of the look's name, or the look field's
// for a look without a name; null for none.
Object* LookObjectOf(const Island& island);

// The pieces of `island`'s looks, found on first use.
const LookPieces& PiecesOf(Island& island);

// The pieces of `island`'s looks, found from its look fields and side piece lists.
LookPieces FindLookPieces(const Island& island);

// Switches the working look of a workshop on or off; other types have none.
void SetWorkingLook(Island& island, bool on);

}  // namespace tl
