#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "rules/island_types.h"

namespace tl::rules {
namespace {

// What the level table and the rules say of each type, written out on their own.
struct TypeRow {
  IslandType type;
  char letter;
  std::string_view name;
  bool carriesRoads;
  bool isWorkshop;
  bool carriesWater;
  bool feedsItself;
  bool alwaysLocked;
  // Index into kPaletteTypes; empty for types that have no palette.
  std::optional<size_t> palette;
  // Index into kTotalTypes, the village being 0 and the workshops 1 to 4.
  std::optional<size_t> total;
};

// Default-constructed, so it holds no value; it differs from index 0, which is a real palette and
// a real total.
constexpr std::optional<size_t> kNo;

// Fisher is the one row that carries both roads and water. Letters do not follow the names: crops
// is 'R', while 'C' is the city.
const TypeRow kRows[] = {
    {IslandType::Path, 'P', "path", true, false, false, false, false, 1, kNo},
    {IslandType::River, 'W', "river", false, false, true, false, false, 2, kNo},
    {IslandType::Forest, 'F', "forest", false, false, false, false, false, 0, kNo},
    {IslandType::Mountain, 'M', "mountain", false, false, true, true, false, kNo, kNo},
    {IslandType::Rocks, 'K', "rocks", false, false, false, false, true, kNo, kNo},
    {IslandType::Crops, 'R', "crops", true, true, false, false, false, kNo, 1},
    {IslandType::Lodge, 'G', "lodge", true, true, false, false, false, kNo, 2},
    {IslandType::Fisher, 'S', "fisher", true, true, true, false, false, kNo, 3},
    {IslandType::Mine, 'N', "mine", true, true, false, false, false, kNo, 4},
    {IslandType::Village, 'V', "village", false, false, false, false, false, 3, 0},
    {IslandType::City, 'C', "city", true, false, false, false, false, kNo, kNo},
};

TEST(IslandTypes, EveryTypeHasItsLetterNameFlagsPaletteAndTotal) {
  // A type added to the table without a row here fails at this point, before the loop could pass
  // over it.
  ASSERT_EQ(kIslandTypes.size(), std::size(kRows));
  for (const TypeRow& row : kRows) {
    SCOPED_TRACE(std::string(row.name));
    const IslandTypeInfo& info = InfoOf(row.type);
    EXPECT_EQ(info.type, row.type);
    EXPECT_EQ(info.letter, row.letter);
    EXPECT_EQ(info.name, row.name);
    EXPECT_EQ(info.carriesRoads, row.carriesRoads);
    EXPECT_EQ(TypeCarriesRoads(row.type), row.carriesRoads);
    EXPECT_EQ(info.isWorkshop, row.isWorkshop);
    EXPECT_EQ(TypeIsWorkshop(row.type), row.isWorkshop);
    EXPECT_EQ(info.carriesWater, row.carriesWater);
    EXPECT_EQ(info.feedsItself, row.feedsItself);
    EXPECT_EQ(info.alwaysLocked, row.alwaysLocked);
    EXPECT_EQ(PaletteOf(row.type), row.palette);
    // Reading an empty optional is undefined, so the way back from index to type is checked just
    // for types that have a palette.
    if (row.palette) {
      EXPECT_EQ(kPaletteTypes[*row.palette], row.type);
    }
    // Converts the table's index to size_t for the comparison and keeps "no total" as kNo rather
    // than reading an empty value.
    EXPECT_EQ(info.total ? std::optional<size_t>(*info.total) : kNo, row.total);
    if (row.total) {
      EXPECT_EQ(kTotalTypes[*row.total], row.type);
    }
  }
}

TEST(IslandTypes, LettersAndNamesReadBackExactlyAndCaseSensitively) {
  for (const TypeRow& row : kRows) {
    EXPECT_EQ(IslandTypeFromLetter(row.letter), row.type) << row.letter;
    EXPECT_EQ(IslandTypeFromName(row.name), row.type) << row.name;
    EXPECT_EQ(IslandTypeName(row.type), row.name);
  }
  // 'L' is no letter although a type is called "lodge", whose letter is 'G'. Failures print the
  // character's number, since '\0' and a space would not show.
  for (const char other : {'p', 'c', 'X', '0', 'L', '\0', ' '})
    EXPECT_EQ(IslandTypeFromLetter(other), IslandType::None) << static_cast<int>(other);
  // A different case, an added letter or a leading space is enough to miss; no trimming or prefix
  // match takes place.
  for (const std::string_view other : {"", "Path", "paths", " path", "CITY", "none"})
    EXPECT_EQ(IslandTypeFromName(other), IslandType::None) << other;
}

TEST(IslandTypes, NoneHasNoLetterNameFlagOrPalette) {
  // The loops over kRows do not reach None, yet InfoOf has to return a record for it too.
  const IslandTypeInfo& none = InfoOf(IslandType::None);
  EXPECT_EQ(none.letter, '\0');
  EXPECT_EQ(IslandTypeName(IslandType::None), "");
  EXPECT_FALSE(none.carriesRoads || none.isWorkshop || none.carriesWater || none.feedsItself ||
               none.alwaysLocked);
  EXPECT_EQ(PaletteOf(IslandType::None), kNo);
  EXPECT_FALSE(none.total.has_value());
}

TEST(IslandTypes, TypeLettersListEachLetterOnce) {
  const std::string_view letters = TypeLetters();
  EXPECT_EQ(letters.size(), std::size(kRows));
  // The set drops repeats, so equal sizes mean distinct letters. With as many letters as rows and
  // every row's letter found below, there is no room for a stray one.
  EXPECT_EQ(std::set<char>(letters.begin(), letters.end()).size(), letters.size());
  for (const TypeRow& row : kRows) EXPECT_NE(letters.find(row.letter), std::string_view::npos);
}

TEST(IslandTypes, ATypeIsWrittenByItsName) {
  std::ostringstream out;
  out << IslandType::Fisher << ' ' << IslandType::None;
  // googletest prints values through this operator, so failed comparisons of types show these
  // words.
  EXPECT_EQ(out.str(), "fisher none");
}

// What the player reads of each type and what its carts carry.
struct ShownRow {
  IslandType type;
  std::string_view shownName;
  std::string_view icon;
  std::string_view cargo;
};

const ShownRow kShown[] = {
    {IslandType::Path, "Path", "icon_path", ""},
    {IslandType::River, "River", "icon_river", ""},
    {IslandType::Forest, "Forest", "icon_forest", ""},
    {IslandType::Mountain, "Mountain", "icon_mountain", ""},
    {IslandType::Rocks, "Rocks", "icon_rocks", ""},
    {IslandType::Crops, "Crops", "icon_crops", "Hay"},
    {IslandType::Lodge, "Lodge", "icon_lodge", "Lumber"},
    {IslandType::Fisher, "Fisher", "icon_fisher", "Fish"},
    {IslandType::Mine, "Mine", "icon_mine", "Rocks"},
    {IslandType::Village, "Village", "icon_village", ""},
    {IslandType::City, "City", "icon_city", ""},
};

TEST(IslandTypes, EveryTypeHasItsShownNameIconAndCargo) {
  ASSERT_EQ(kIslandTypes.size(), std::size(kShown));
  for (const ShownRow& row : kShown) {
    SCOPED_TRACE(row.shownName);
    const IslandTypeInfo& info = InfoOf(row.type);
    EXPECT_EQ(info.shownName, row.shownName);
    EXPECT_EQ(info.icon, row.icon);
    EXPECT_EQ(info.cargo, row.cargo);
    // Only workshops send carts, and every workshop's carts carry something.
    EXPECT_EQ(!info.cargo.empty(), info.isWorkshop);
  }
}

// One neighbour and whether it feeds an island of `fed`.
struct FeedCase {
  const char* what;
  IslandType fed;
  IslandType from;
  bool isWorkshop;
  ChainBits chains;
  bool feeds;
};

constexpr ChainBits kMountainFed = BitOf(Chain::Mountain);
constexpr ChainBits kRiverFed = BitOf(Chain::River);
constexpr ChainBits kOnRoad = BitOf(Chain::WorkshopRoad);
constexpr ChainBits kVillageJoined = BitOf(Chain::Village);
constexpr ChainBits kAll = kMountainFed | kRiverFed | kOnRoad | kVillageJoined;
constexpr IslandType kPath = IslandType::Path, kRiver = IslandType::River,
                     kForest = IslandType::Forest, kMountain = IslandType::Mountain,
                     kRocks = IslandType::Rocks, kCrops = IslandType::Crops,
                     kLodge = IslandType::Lodge, kFisher = IslandType::Fisher,
                     kMine = IslandType::Mine, kVillage = IslandType::Village,
                     kCity = IslandType::City;

const FeedCase kFeedCases[] = {
    {"a fed river grows crops", kCrops, kRiver, false, kMountainFed, true},
    {"an unfed river grows no crops", kCrops, kRiver, false, kAll & ~kMountainFed, false},
    {"a forest with every flag grows no crops", kCrops, kForest, false, kAll, false},
    {"a fed river fills a fisher's lake", kFisher, kRiver, false, kMountainFed, true},
    {"a mountain fills no lake", kFisher, kMountain, false, kAll, false},
    {"a fed forest feeds a lodge", kLodge, kForest, false, kRiverFed, true},
    {"an unfed forest feeds no lodge", kLodge, kForest, false, kMountainFed, false},
    {"a mountain feeds a mine", kMine, kMountain, false, 0, true},
    {"rocks feed no mine", kMine, kRocks, false, kAll, false},
    {"a road joined to a workshop grows a village", kVillage, kPath, false, kOnRoad, true},
    {"anything on a workshop's road grows a village", kVillage, kForest, false, kOnRoad, true},
    {"a lone path grows no village", kVillage, kPath, false, kMountainFed | kRiverFed, false},
    {"a workshop grows a village", kVillage, kMine, true, 0, true},
    {"the workshop flag counts on any type", kVillage, kRiver, true, 0, true},
    {"the city grows a village", kVillage, kCity, false, 0, true},
    {"a joined village grows a village", kVillage, kVillage, false, kVillageJoined, true},
    {"a lone village grows no village", kVillage, kVillage, false, kMountainFed | kRiverFed, false},
    {"rocks grow no village whatever their flags", kVillage, kRocks, true, kAll, false},
    {"a fed river grows a forest", kForest, kRiver, false, kMountainFed, true},
    {"a fed forest grows a forest", kForest, kForest, false, kRiverFed, true},
    {"a forest by a mountain only grows nothing", kForest, kForest, false, kMountainFed, false},
    {"a mountain feeds a river", kRiver, kMountain, false, 0, true},
    {"a fed river feeds a river", kRiver, kRiver, false, kMountainFed, true},
    {"an unfed river feeds no river", kRiver, kRiver, false, kRiverFed | kOnRoad, false},
    {"a path on a workshop's road joins a path", kPath, kPath, false, kOnRoad, true},
    {"a forest on a road joins no path", kPath, kForest, false, kOnRoad, false},
    {"a workshop joins a path", kPath, kLodge, true, 0, true},
    {"the city joins a path", kPath, kCity, false, 0, true},
    {"nothing feeds a mountain", kMountain, kMountain, true, kAll, false},
    {"nothing feeds the city", kCity, kPath, true, kAll, false},
    {"nothing feeds rocks", kRocks, kCity, false, kAll, false},
};

TEST(IslandTypes, EachTypeIsFedByTheNeighboursItsFeedersName) {
  for (const FeedCase& c : kFeedCases) {
    EXPECT_EQ(Feeds(c.fed, c.from, c.isWorkshop, c.chains), c.feeds) << c.what;
  }
}

TEST(IslandTypes, OnlyTheHeldPaletteTypesFillCellsAndOnlyTheLodgeCountsThem) {
  for (const IslandTypeInfo& info : kIslandTypes) {
    SCOPED_TRACE(std::string(info.name));
    const PreviewMark expected = info.palette                     ? PreviewMark::FillCells
                                 : info.type == IslandType::Lodge ? PreviewMark::CountFeeders
                                                                  : PreviewMark::Nothing;
    EXPECT_EQ(info.preview, expected);
  }
}

}  // namespace
}  // namespace tl::rules
