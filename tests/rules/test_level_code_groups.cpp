#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/level_code.h"

namespace tl::rules {
namespace {

// Level 1, and a code with a hyphen among its own characters.
constexpr std::string_view kLevelOne = "1RAAAAAOgHE89YAdAAAAMN";
constexpr std::string_view kWithHyphen = "1CMFgCwsTiwEzkBM-cASWFgsAsO";

TEST(LevelCodeGroups, GroupsFourCharactersWithASpaceBetween) {
  EXPECT_EQ(GroupedCode(kLevelOne), "1RAA AAAO gHE8 9YAd AAAA MN");
  EXPECT_EQ(GroupedCode(kWithHyphen), "1CMF gCws TiwE zkBM -cAS WFgs AsO");
  EXPECT_EQ(GroupedCode("1RAA"), "1RAA");
  EXPECT_EQ(GroupedCode(""), "");
}

TEST(LevelCodeGroups, AGroupedCodeReadsAsItsBareCode) {
  const struct {
    std::string text;
    std::string_view bare;
  } cases[] = {
      {GroupedCode(kLevelOne), kLevelOne},
      {"1RAA  AAAO gHE8   9YAd AAAA MN", kLevelOne},
      {"1RAA-AAAO-gHE8-9YAd-AAAA-MN", kLevelOne},
      {GroupedCode(kWithHyphen), kWithHyphen},
      {"1CMF-gCws-TiwE-zkBM--cAS-WFgs-AsO", kWithHyphen},
      {std::string(kWithHyphen), kWithHyphen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelCodeReading read = ReadLevelCode(c.text);
    ASSERT_TRUE(read.level) << read.reason;
    EXPECT_EQ(read.level->origin.code, c.bare);
    EXPECT_TRUE(read.level->SameBoard(*ReadLevelCode(c.bare).level));
  }
}

TEST(LevelCodeGroups, AnythingElseKeepsItsOwnReason) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"1RA AAAAO gHE8 9YAd AAAA MN", "character 4 is not one of"},
      {" 1RAA AAAO gHE8 9YAd AAAA MN", "character 1 is not one of"},
      {"1RAA AAAO gHE8 9YAd AAAA MN ", "character 5 is not one of"},
      {"1RAA\tAAAO gHE8 9YAd AAAA MN", "character 5 is not one of"},
      {"1RAA AAAO gHE8 9YAd AAAA MN-", "its check does not match"},
      {"1RAA-AAAO gHE8-9YAd-AAAA-MN", "character 10 is not one of"},
      {"1RAA-AAAO-gHE8-9YAd-AAAA-MM", "its check does not match"},
      {"1RAA AAAO gHE8 9YAd AAAA MM", "its check does not match"},
      {"1RAA-AAAO-gHE8-9YAd-AAAA-", "its check does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelCodeReading read = ReadLevelCode(c.text);
    EXPECT_FALSE(read.level);
    EXPECT_EQ(read.reason.rfind(c.reason, 0), 0u) << read.reason;
  }
}

}  // namespace
}  // namespace tl::rules
