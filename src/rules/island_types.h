#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

#include "rules/shown_text.h"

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

// The four chain flags an island can carry, as a feed names the one its feeder must carry.
enum class Chain : uint8_t { None, Mountain, River, WorkshopRoad, Village };

// One kind of neighbour that feeds an island: an island of type `from` (any type for `None`)
// that carries the flag of chain `joined` (no flag for `Chain::None`), or, when `workshop` is
// set, one that has the workshop flag.
struct Feeder {
  IslandType from = IslandType::None;
  Chain joined = Chain::None;
  bool workshop = false;
};

// What the drop preview marks around the islands that feed a held island of a type.
enum class PreviewMark : uint8_t {
  // Nothing: the cells are outlined and no more.
  Nothing,
  // Their free neighbour cells are filled.
  FillCells,
  // Each of their free neighbour cells counts one more feeder.
  CountFeeders,
};

// The feeders of each type, one list a type (rivers and mountains feed rivers; fed rivers and
// forests fed by them grow forests; roads joined to a workshop, workshops and the city join
// paths; fed rivers grow crops and fill lakes; fed forests feed lodges; mountains feed mines;
// roads joined to a workshop, workshops, the city and joined villages grow villages).
inline constexpr Feeder kPathFeeders[] = {{IslandType::Path, Chain::WorkshopRoad},
                                          {IslandType::None, Chain::None, true},
                                          {IslandType::City}};
inline constexpr Feeder kRiverFeeders[] = {{IslandType::River, Chain::Mountain},
                                           {IslandType::Mountain}};
inline constexpr Feeder kForestFeeders[] = {{IslandType::River, Chain::Mountain},
                                            {IslandType::Forest, Chain::River}};
inline constexpr Feeder kFedRivers[] = {{IslandType::River, Chain::Mountain}};
inline constexpr Feeder kFedForests[] = {{IslandType::Forest, Chain::River}};
inline constexpr Feeder kMountains[] = {{IslandType::Mountain}};
inline constexpr Feeder kVillageFeeders[] = {{IslandType::None, Chain::WorkshopRoad},
                                             {IslandType::None, Chain::None, true},
                                             {IslandType::City},
                                             {IslandType::Village, Chain::Village}};

// Everything the game knows about one island type apart from its looks.
struct IslandTypeInfo {
  IslandType type = IslandType::None;
  // The letter of the type's cell codes in the level table.
  char letter = '\0';
  // The exact lower-case type text, as moves, reports and the looks name it.
  std::string_view name = {};
  // The name the player reads: on its palette, and the requirement row of its total.
  std::string_view shownName = {};
  // The key of the type's icon picture.
  std::string_view icon = {};
  // The cargo a workshop's carts carry ("" for none): the name of the cart's load piece.
  std::string_view cargo = {};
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
  // Feeds no neighbour, whatever flags it carries: a side it stands on counts as empty.
  bool feedsNothing = false;
  // The palette that holds islands of the type, if any.
  std::optional<PaletteSlot> palette = {};
  // The total the type's production adds to, if any; only such types produce.
  std::optional<TotalRow> total = {};
  // The neighbours that feed, grow or join an island of the type.
  std::span<const Feeder> feeders = {};
  // Produces a unit for each lake (two adjacent sides and the second-ring cell between them,
  // all feeders) instead of one for each feeding side.
  bool feedsByLakes = false;
  // What the drop preview marks while an island of the type is held.
  PreviewMark preview = PreviewMark::Nothing;
};

// The table of every island type, in the order of the enum after `None`.
inline constexpr std::array<IslandTypeInfo, 11> kIslandTypes = {{
    {.type = IslandType::Path,
     .letter = 'P',
     .name = "path",
     .shownName = ShownText("island type", "Path"),
     .icon = "icon_path",
     .carriesRoads = true,
     .palette = kPathPalette,
     .feeders = kPathFeeders,
     .preview = PreviewMark::FillCells},
    {.type = IslandType::River,
     .letter = 'W',
     .name = "river",
     .shownName = ShownText("island type", "River"),
     .icon = "icon_river",
     .carriesWater = true,
     .palette = kRiverPalette,
     .feeders = kRiverFeeders,
     .preview = PreviewMark::FillCells},
    {.type = IslandType::Forest,
     .letter = 'F',
     .name = "forest",
     .shownName = ShownText("island type", "Forest"),
     .icon = "icon_forest",
     .palette = kForestPalette,
     .feeders = kForestFeeders,
     .preview = PreviewMark::FillCells},
    {.type = IslandType::Mountain,
     .letter = 'M',
     .name = "mountain",
     .shownName = ShownText("island type", "Mountain"),
     .icon = "icon_mountain",
     .carriesWater = true,
     .feedsItself = true},
    {.type = IslandType::Rocks,
     .letter = 'K',
     .name = "rocks",
     .shownName = ShownText("island type", "Rocks"),
     .icon = "icon_rocks",
     .alwaysLocked = true,
     .feedsNothing = true},
    {.type = IslandType::Crops,
     .letter = 'R',
     .name = "crops",
     .shownName = ShownText("island type", "Crops"),
     .icon = "icon_crops",
     .cargo = "Hay",
     .carriesRoads = true,
     .isWorkshop = true,
     .total = kCropsTotal,
     .feeders = kFedRivers},
    {.type = IslandType::Lodge,
     .letter = 'G',
     .name = "lodge",
     .shownName = ShownText("island type", "Lodge"),
     .icon = "icon_lodge",
     .cargo = "Lumber",
     .carriesRoads = true,
     .isWorkshop = true,
     .total = kLodgeTotal,
     .feeders = kFedForests,
     .preview = PreviewMark::CountFeeders},
    {.type = IslandType::Fisher,
     .letter = 'S',
     .name = "fisher",
     .shownName = ShownText("island type", "Fisher"),
     .icon = "icon_fisher",
     .cargo = "Fish",
     .carriesRoads = true,
     .isWorkshop = true,
     .carriesWater = true,
     .total = kFisherTotal,
     .feeders = kFedRivers,
     .feedsByLakes = true},
    {.type = IslandType::Mine,
     .letter = 'N',
     .name = "mine",
     .shownName = ShownText("island type", "Mine"),
     .icon = "icon_mine",
     .cargo = "Rocks",
     .carriesRoads = true,
     .isWorkshop = true,
     .total = kMineTotal,
     .feeders = kMountains},
    {.type = IslandType::Village,
     .letter = 'V',
     .name = "village",
     .shownName = ShownText("island type", "Village"),
     .icon = "icon_village",
     .palette = kVillagePalette,
     .total = kVillageTotal,
     .feeders = kVillageFeeders,
     .preview = PreviewMark::FillCells},
    {.type = IslandType::City,
     .letter = 'C',
     .name = "city",
     .shownName = ShownText("island type", "City"),
     .icon = "icon_city",
     .carriesRoads = true},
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

// The chain flags an island carries, one bit a chain: bit `chain - 1` for each `Chain`.
using ChainBits = uint8_t;

// The bit of `chain` among `ChainBits` (none for `Chain::None`).
constexpr ChainBits BitOf(Chain chain) {
  return chain == Chain::None ? 0
                              : static_cast<ChainBits>(1u << (static_cast<unsigned>(chain) - 1));
}

// The `ChainBits` of the four chain flags.
constexpr ChainBits ChainBitsOf(bool mountain, bool river, bool workshopRoad, bool village) {
  return static_cast<ChainBits>(
      (mountain ? BitOf(Chain::Mountain) : 0) | (river ? BitOf(Chain::River) : 0) |
      (workshopRoad ? BitOf(Chain::WorkshopRoad) : 0) | (village ? BitOf(Chain::Village) : 0));
}

namespace feed_tests {

// Each pair of types' feeders folded into one byte: the chain bits of which any one suffices,
// and two more bits for a feeder that needs nothing and one that needs the workshop flag.
inline constexpr uint8_t kAlways = 1u << 4;
inline constexpr uint8_t kByWorkshop = 1u << 5;
inline constexpr size_t kTypeSlots = kIslandTypes.size() + 1;

inline constexpr std::array<std::array<uint8_t, kTypeSlots>, kTypeSlots> kTests = [] {
  std::array<std::array<uint8_t, kTypeSlots>, kTypeSlots> tests{};
  for (const IslandTypeInfo& fed : kIslandTypes) {
    for (size_t from = 0; from < kTypeSlots; ++from) {
      if (InfoOf(static_cast<IslandType>(from)).feedsNothing) continue;
      uint8_t& test = tests[static_cast<size_t>(fed.type)][from];
      for (const Feeder& feeder : fed.feeders) {
        if (feeder.from != IslandType::None && static_cast<size_t>(feeder.from) != from) continue;
        if (feeder.workshop) {
          test |= kByWorkshop;
        } else if (feeder.joined == Chain::None) {
          test |= kAlways;
        } else {
          test |= BitOf(feeder.joined);
        }
      }
    }
  }
  return tests;
}();

}  // namespace feed_tests

// True when an island of type `from`, with the workshop flag `isWorkshop` and the chain flags
// `chains`, feeds a neighbouring island of type `fed` (matches one of `fed`'s feeders).
constexpr bool Feeds(IslandType fed, IslandType from, bool isWorkshop, ChainBits chains) {
  const size_t fedIndex = static_cast<size_t>(fed);
  const size_t fromIndex = static_cast<size_t>(from);
  if (fedIndex >= feed_tests::kTypeSlots || fromIndex >= feed_tests::kTypeSlots) return false;
  const uint8_t test = feed_tests::kTests[fedIndex][fromIndex];
  return (test & feed_tests::kAlways) != 0 || (test & chains) != 0 ||
         ((test & feed_tests::kByWorkshop) != 0 && isWorkshop);
}

}  // namespace tl::rules
