#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tl {

class AnimationSwitch;
class Object;

// The parts of an island's looks that the evaluation pass switches, found once by name when the
// island takes its type, so that no pass looks them up again. They all lie in the island's own
// tree, which keeps them for its whole life.
struct LookPieces {
  // The type's own look (the child of "Mesh" named after it) and its parts, where it has them.
  Object* look = nullptr;
  Object* icon = nullptr;
  // The "Tree" of a forest or the "House" of a village: what the look shows once fed.
  Object* grown = nullptr;
  Object* base = nullptr;
  Object* chimney = nullptr;
  Object* covers = nullptr;
  AnimationSwitch* animation = nullptr;
  // The overlay holders "Mesh"/"Rivers" and "Mesh"/"Paths", and "Column"/"Beach".
  Object* rivers = nullptr;
  Object* paths = nullptr;
  Object* beach = nullptr;
  // One per side: the beach piece, the side prop, the junction and its raised "Mesh", the
  // bridge, the city wall and its "Gate".
  std::array<Object*, 6> beachSides{};
  std::array<Object*, 6> props{};
  std::array<Object*, 6> junctions{};
  std::array<Object*, 6> junctionStubs{};
  std::array<Object*, 6> bridges{};
  std::array<Object*, 6> walls{};
  std::array<Object*, 6> gates{};
  // The boats of a fishing lodge's props.
  std::vector<Object*> boats;
};

// Everything an island's neighbour looks are made from, besides the looks themselves: its own
// type, flags and production, and the type and flags of the island on each side. Two passes that
// find the same inputs give the same looks.
struct LookInputs {
  uint8_t type = 0;
  uint8_t flags = 0;
  int32_t production = 0;
  std::array<uint8_t, 6> sideTypes{};
  std::array<uint8_t, 6> sideFlags{};
  // Bit k: the second-ring island between sides k and k + 1 is a fed river (a lake's third cell).
  uint8_t lakeCells = 0;

  bool operator==(const LookInputs&) const = default;
};

// An island's looks as last applied: the pieces once found and the inputs of the last pass that
// applied them. A copy of an island starts with none, so it finds its own pieces afresh.
class LookCache {
 public:
  LookCache() = default;
  LookCache(const LookCache&) {}
  LookCache& operator=(const LookCache&) {
    Clear();
    return *this;
  }

  // Forgets the pieces and the inputs; the next look applied finds them again.
  void Clear() {
    pieces.reset();
    applied.reset();
  }

  std::optional<LookPieces> pieces;
  std::optional<LookInputs> applied;
};

}  // namespace tl
