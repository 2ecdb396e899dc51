#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tl::rules {

// The island types, plus `None` for a cell or a text that names none of them.
enum class IslandType : uint8_t {
  None,
  Path,
  River,
  Forest,
  Mountain,
  Rocks,
  Crops,
  Lodge,
  Fisher,
  Mine,
  Village,
  City,
};

// The four palettes, in their fixed order.
enum PaletteSlot : size_t { kForestPalette, kPathPalette, kRiverPalette, kVillagePalette };

// Number of palettes beside the board.
inline constexpr size_t kPaletteCount = 4;

// The five production totals, in the order of the requirements.
enum TotalRow : size_t { kVillageTotal, kCropsTotal, kLodgeTotal, kFisherTotal, kMineTotal };

// Number of production totals.
inline constexpr size_t kTotalCount = 5;

// Everything the game knows about one island type apart from its rules and its looks.
struct IslandTypeInfo {
  IslandType type = IslandType::None;
  // The letter of the type's cell codes in the level table.
  char letter = '\0';
  // The exact lower-case type text, as moves, reports and the looks name it.
  std::string_view name;
  // Carries roads from the start (`isPath`).
  bool carriesRoads = false;
  // A workshop (`isWorkshop`): produces once fed and sends carts along its road to the city.
  bool isWorkshop = false;
  // Carries water from the start (`isRiver`).
  bool carriesWater = false;
  // Counts as fed by a mountain from the start (`isMountainConnected`): the mountain itself.
  bool feedsItself = false;
  // Locked wherever it stands, whatever its cell code says.
  bool alwaysLocked = false;
  // The palette that holds islands of the type, if any.
  std::optional<PaletteSlot> palette;
  // The total the type's production adds to, if any.
  std::optional<TotalRow> total;
};

// The table of every island type, in the order of the enum after `None`.
inline constexpr std::array<IslandTypeInfo, 11> kIslandTypes = {{
    {IslandType::Path, 'P', "path", true, false, false, false, false, kPathPalette, {}},
    {IslandType::River, 'W', "river", false, false, true, false, false, kRiverPalette, {}},
    {IslandType::Forest, 'F', "forest", false, false, false, false, false, kForestPalette, {}},
    {IslandType::Mountain, 'M', "mountain", false, false, true, true, false, {}, {}},
    {IslandType::Rocks, 'K', "rocks", false, false, false, false, true, {}, {}},
    {IslandType::Crops, 'R', "crops", true, true, false, false, false, {}, kCropsTotal},
    {IslandType::Lodge, 'G', "lodge", true, true, false, false, false, {}, kLodgeTotal},
    {IslandType::Fisher, 'S', "fisher", true, true, true, false, false, {}, kFisherTotal},
    {IslandType::Mine, 'N', "mine", true, true, false, false, false, {}, kMineTotal},
    {IslandType::Village, 'V', "village", false, false, false, false, false, kVillagePalette,
     kVillageTotal},
    {IslandType::City, 'C', "city", true, false, false, false, false, {}, {}},
}};

// The entry of `None`: no letter, no name, no flag.
inline constexpr IslandTypeInfo kNoIslandType{};

// The table's entry of `type`.
constexpr const IslandTypeInfo& InfoOf(IslandType type) {
  const size_t index = static_cast<size_t>(type);
  return index >= 1 && index <= kIslandTypes.size() ? kIslandTypes[index - 1] : kNoIslandType;
}

static_assert(
    [] {
      for (size_t i = 0; i < kIslandTypes.size(); ++i)
        if (static_cast<size_t>(kIslandTypes[i].type) != i + 1) return false;
      return true;
    }(),
    "the type table follows the order of the enum");

// The exact lower-case type text of `type` ("" for `None`).
constexpr std::string_view IslandTypeName(IslandType type) {
  return InfoOf(type).name;
}

// The type named by an exact, case-sensitive type text; any other text gives `None`.
IslandType IslandTypeFromName(std::string_view name);

// The type of the cell-code letter `letter` (case-sensitive); any other character gives `None`.
IslandType IslandTypeFromLetter(char letter);

// Writes the type's name, for messages and test output.
std::ostream& operator<<(std::ostream& out, IslandType type);

// Every type letter in table order, for messages that list them.
std::string_view TypeLetters();

// True for the types whose islands carry roads from the start ("path", "city" and the workshops).
constexpr bool TypeCarriesRoads(IslandType type) {
  return InfoOf(type).carriesRoads;
}

// True for the workshop types ("crops", "lodge", "fisher", "mine").
constexpr bool TypeIsWorkshop(IslandType type) {
  return InfoOf(type).isWorkshop;
}

// The island type each palette holds, by palette slot.
inline constexpr std::array<IslandType, kPaletteCount> kPaletteTypes = [] {
  std::array<IslandType, kPaletteCount> types{};
  for (const IslandTypeInfo& info : kIslandTypes)
    if (info.palette) types[*info.palette] = info.type;
  return types;
}();

// The palette slot that holds islands of `type`, or nothing for types without a palette.
constexpr std::optional<size_t> PaletteOf(IslandType type) {
  const std::optional<PaletteSlot> slot = InfoOf(type).palette;
  return slot ? std::optional<size_t>(*slot) : std::nullopt;
}

// The type whose production adds to total `row`.
inline constexpr std::array<IslandType, kTotalCount> kTotalTypes = [] {
  std::array<IslandType, kTotalCount> types{};
  for (const IslandTypeInfo& info : kIslandTypes)
    if (info.total) types[*info.total] = info.type;
  return types;
}();

}  // namespace tl::rules
