/*
 * Looks up island types by name or letter with a scan of the shared type table, and turns types
 * back into text for messages.
 */
#include "rules/island_types.h"

#include <ostream>

namespace tl::rules {
namespace {

constexpr std::array<char, kIslandTypes.size()> kLetters = [] {
  std::array<char, kIslandTypes.size()> letters{};
  for (size_t i = 0; i < kIslandTypes.size(); ++i) letters[i] = kIslandTypes[i].letter;
  return letters;
}();

}  // namespace

IslandType IslandTypeFromName(std::string_view name) {
  for (const IslandTypeInfo& info : kIslandTypes)
    if (info.name == name) return info.type;
  return IslandType::None;
}

IslandType IslandTypeFromLetter(char letter) {
  for (const IslandTypeInfo& info : kIslandTypes)
    if (info.letter == letter) return info.type;
  return IslandType::None;
}

std::ostream& operator<<(std::ostream& out, IslandType type) {
  return out << (type == IslandType::None ? std::string_view("none") : IslandTypeName(type));
}

// The view points at constant static storage, so it stays valid, but no terminating zero follows
// the letters.
std::string_view TypeLetters() {
  return {kLetters.data(), kLetters.size()};
}

}  // namespace tl::rules
