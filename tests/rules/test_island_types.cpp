/*
 * Compares the type table of the rules with a second copy written by hand, so that a slip in one
 * shows up against the other. kRows holds the expected letter, name, flags and indices, and the
 * tests walk it to check the lookups in both directions: type to property and property back to
 * type. None has no row and gets a test of its own. A change to a type therefore has to be made
 * here as well.
 */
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

}  // namespace
}  // namespace tl::rules
