#include "rules/level_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/level_design.h"
#include "session/level_table.h"

namespace tl::rules {
namespace {

// These 64 characters need no escaping in a URL. The mistyping test also draws its replacements
// from here, so none of them is refused merely for being outside the alphabet.
constexpr std::string_view kUrlSafe =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

TEST(LevelCode, EveryStoredLevelReadsBackAsItselfInFewUrlSafeCharacters) {
  std::vector<size_t> lengths;
  for (int n = 0; n < kLevelCount; ++n) {
    const Level level = StoredLevel(n);
    const std::string code = LevelCode(level);
    EXPECT_EQ(code.find_first_not_of(kUrlSafe), std::string::npos) << code;
    const LevelCodeReading read = ReadLevelCode(code);
    ASSERT_TRUE(read.level) << "level " << n << ": " << read.reason;
    // Only the boards are compared, because the origin differs by design: a level that was read
    // names the code it came from.
    EXPECT_TRUE(read.level->SameBoard(level)) << "level " << n;
    EXPECT_EQ(read.level->origin.kind, LevelOrigin::Kind::Code);
    EXPECT_EQ(read.level->origin.code, code);
    lengths.push_back(code.size());
  }
  // Sorting puts the median in the middle and the longest code last, so typical and worst lengths
  // have separate limits.
  std::sort(lengths.begin(), lengths.end());
  EXPECT_LE(lengths[lengths.size() / 2], 40u);
  EXPECT_LE(lengths.back(), 60u);
}

TEST(LevelCode, AThousandGeneratorDesignsReadBackAsThemselves) {
  LevelRandom random(2026);
  int designs = 0;
  for (int tries = 0; designs < 1000 && tries < 5000; ++tries) {
    const Difficulty difficulty = static_cast<Difficulty>(tries % 4);
    const std::optional<generating::Design> design = generating::DesignLevel(random, difficulty);
    if (!design) continue;
    ++designs;
    const LevelCodeReading read = ReadLevelCode(LevelCode(design->level));
    ASSERT_TRUE(read.level) << read.reason;
    EXPECT_TRUE(read.level->SameBoard(design->level));
  }
  EXPECT_EQ(designs, 1000);
}

// Level 11 with one change made by `edit`.
Level EditedLevel(void (*edit)(Level&)) {
  Level level = StoredLevel(10);
  // edit is a plain function pointer, so the lambdas passed in cannot capture anything.
  edit(level);
  return level;
}

TEST(LevelCode, BadCodesAreRefusedWithTheirReason) {
  const std::string good = LevelCode(StoredLevel(10));
  // Drops the two check characters at the end. What is left begins with the version character,
  // which the unknown version case replaces.
  const std::string body = good.substr(0, good.size() - 2);
  struct Case {
    std::string name;
    std::string code;
    LevelCodeProblem problem;
  };
  // Cases without WithCheck keep the old check, so a dropped or swapped character fails there. The
  // swap only tests something while characters 7 and 8 of this code differ. Cases built from an
  // edited level carry a valid check and are refused for their content.
  const std::vector<Case> cases = {
      {"empty", "", LevelCodeProblem::Empty},
      {"too long", std::string(kMaxLevelCodeLength + 1, 'A'), LevelCodeProblem::TooLong},
      {"a character outside the alphabet", good.substr(0, 5) + "+" + good.substr(6),
       LevelCodeProblem::BadCharacter},
      {"a space", good + " ", LevelCodeProblem::BadCharacter},
      {"an unknown version", WithCheck("2" + body.substr(1)), LevelCodeProblem::UnknownVersion},
      {"the last character dropped", good.substr(0, good.size() - 1),
       LevelCodeProblem::FailedCheck},
      {"a middle character dropped", good.substr(0, 10) + good.substr(11),
       LevelCodeProblem::FailedCheck},
      {"two characters swapped", good.substr(0, 7) + good[8] + good[7] + good.substr(9),
       LevelCodeProblem::FailedCheck},
      {"too short for a level", WithCheck("1"), LevelCodeProblem::Truncated},
      {"cut short with a fresh check", WithCheck(body.substr(0, body.size() - 3)),
       LevelCodeProblem::Truncated},
      {"more after its level", WithCheck(body + "AB"), LevelCodeProblem::PastItsEnd},
      {"no city", LevelCode(EditedLevel([](Level& l) {
         // Turns every city cell into sea, leaving the rest of the level as it was.
         std::replace(l.cells.begin(), l.cells.end(), std::string("C"), std::string("0"));
       })),
       LevelCodeProblem::CityCount},
      {"two cities", LevelCode(EditedLevel([](Level& l) { l.cells[0] = "C"; })),
       LevelCodeProblem::CityCount},
      {"a requirement above 999",
       LevelCode(EditedLevel([](Level& l) { l.requirements[2] = 1000; })),
       LevelCodeProblem::RequirementTooHigh},
      {"nothing asked", LevelCode(EditedLevel([](Level& l) { l.requirements = {}; })),
       LevelCodeProblem::Unplayable},
      {"mine asked with no mine", LevelCode(EditedLevel([](Level& l) { l.requirements[4] = 2; })),
       LevelCodeProblem::Unplayable},
  };
  for (const Case& c : cases) {
    const LevelCodeReading read = ReadLevelCode(c.code);
    EXPECT_FALSE(read.level) << c.name;
    EXPECT_EQ(read.problem, c.problem) << c.name << ": " << read.reason;
    EXPECT_FALSE(read.reason.empty()) << c.name;
    EXPECT_EQ(read.reason.find('\n'), std::string::npos) << c.name;
  }
}

TEST(LevelCode, EveryMistypedCharacterIsCaught) {
  const std::string good = LevelCode(StoredLevel(30));
  // Tries all 63 wrong characters at each position, including the version and the check characters
  // themselves.
  for (size_t at = 0; at < good.size(); ++at) {
    for (char typed : kUrlSafe) {
      if (typed == good[at]) continue;
      std::string code = good;
      code[at] = typed;
      EXPECT_FALSE(ReadLevelCode(code).level) << "character " << at << " typed as " << typed;
    }
  }
}

TEST(LevelCode, RequirementsOfEveryBandAndCodesOutsideTheTableRoundTrip) {
  // The level must be able to meet all five requirements, since a code asking for something its
  // board cannot give is refused as unplayable.
  Level level = StoredLevel(48);
  // The pairs 16, 17 and 80, 81 stand on either side of a band edge; 999 is the highest amount
  // accepted, as 1000 is refused above.
  for (int32_t amount : {1, 16, 17, 80, 81, 999}) {
    level.requirements = {amount, amount, amount, amount, amount};
    const LevelCodeReading read = ReadLevelCode(LevelCode(level));
    ASSERT_TRUE(read.level) << amount << ": " << read.reason;
    EXPECT_EQ(read.level->requirements, level.requirements);
  }
  // An unknown state letter plays as a placed island, a stock mark on a type with no palette
  // as sea; the code writes them so.
  level.cells[0] = "Mx";
  level.cells[1] = "MS";
  const LevelCodeReading read = ReadLevelCode(LevelCode(level));
  ASSERT_TRUE(read.level);
  // The cells are compared one by one because the code rewrites these two, so the level read back
  // is not the one written.
  EXPECT_EQ(read.level->cells[0], "M");
  EXPECT_EQ(read.level->cells[1], "0");
}

}  // namespace
}  // namespace tl::rules
