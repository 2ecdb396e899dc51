#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/message_catalog.h"
#include "engine/plural_expression.h"
#include "engine/translation.h"

namespace tl {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Sample(const char* order) {
  return ReadBytes(std::string(TIDELANDS_SAMPLE_CATALOGS) + "/sample-" + order + ".mo");
}

struct PluralCase {
  const char* rule;
  std::vector<std::pair<uint64_t, uint64_t>> countAndForm;
};

// The languages' own rules give each count its form, with C's precedence.
TEST(PluralExpression, EvaluatesEachLanguagesRule) {
  const std::vector<PluralCase> cases = {
      {"n != 1", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"n > 1", {{0, 0}, {1, 0}, {2, 1}}},
      {"0", {{0, 0}, {1, 0}, {7, 0}}},
      {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<12 || n%100>14) ? 1 : 2)",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {101, 2}, {112, 2}}},
      {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {23, 1}, {0, 2}, {111, 2}}},
      {"n == 1 ? 0 : n != 0 && n % 1000000 == 0 ? 1 : 2", {{1, 0}, {2000000, 1}, {5, 2}}},
      {"!(n - 1) + 2 * 3 - 6", {{1, 1}, {2, 0}}},
      {"n / 0 + n % 0", {{5, 0}}},
  };
  for (const PluralCase& test : cases) {
    std::string why;
    const std::optional<PluralExpression> rule = PluralExpression::Parse(test.rule, why);
    ASSERT_TRUE(rule) << test.rule << ": " << why;
    for (auto [count, form] : test.countAndForm)
      EXPECT_EQ(rule->Evaluate(count), form) << test.rule << " for " << count;
  }
}

TEST(PluralExpression, RefusesWhatIsNoExpression) {
  std::string deep(200, '(');
  deep += "n" + std::string(200, ')');
  for (const std::string& text :
       {std::string(""), std::string("n +"), std::string("(n"), std::string("n ? 1"),
        std::string("x"), std::string("n == 1 )"), std::string("n = 1"), deep}) {
    std::string why;
    EXPECT_FALSE(PluralExpression::Parse(text, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// A catalog reads the same in either byte order: plain, with a context, counted, and a message
// left untranslated reads as absent.
TEST(MessageCatalog, ReadsMessagesContextsAndPluralsInBothByteOrders) {
  for (const char* order : {"little", "big"}) {
    SCOPED_TRACE(order);
    std::string why;
    const std::optional<MessageCatalog> catalog = MessageCatalog::Parse(Sample(order), why);
    ASSERT_TRUE(catalog) << why;
    EXPECT_EQ(catalog->pluralCount(), 3);
    ASSERT_NE(catalog->Find("", "Back"), nullptr);
    EXPECT_EQ(*catalog->Find("", "Back"), "Wstecz");
    EXPECT_EQ(*catalog->Find("", "Mute"), "Wycisz");
    EXPECT_EQ(*catalog->Find("volume", "Mute"), "Wycisz dźwięk");
    EXPECT_EQ(catalog->Find("", "Untranslated"), nullptr);
    EXPECT_EQ(catalog->Find("", "Absent"), nullptr);
    EXPECT_EQ(catalog->Find("other", "Back"), nullptr);
    for (auto [n, form] :
         std::vector<std::pair<uint64_t, const char*>>{{1, "%1$d ruch do wygranej"},
                                                       {3, "%1$d ruchy do wygranej"},
                                                       {5, "%1$d ruchów do wygranej"},
                                                       {22, "%1$d ruchy do wygranej"}}) {
      const std::string* found = catalog->FindPlural("", "%1$d move to a win", n);
      ASSERT_NE(found, nullptr) << n;
      EXPECT_EQ(*found, form) << n;
    }
  }
}

// Cut short anywhere, or with a wrong magic number, the bytes are refused with a reason and
// nothing is read out of bounds.
TEST(MessageCatalog, RefusesBytesThatAreNoCatalog) {
  const std::string whole = Sample("little");
  for (size_t length = 0; length < whole.size(); length += 7) {
    std::string why;
    const std::optional<MessageCatalog> catalog =
        MessageCatalog::Parse(std::string_view(whole).substr(0, length), why);
    if (!catalog) EXPECT_FALSE(why.empty()) << length;
  }
  std::string wrong = whole;
  wrong[0] = 'x';
  std::string why;
  EXPECT_FALSE(MessageCatalog::Parse(wrong, why));
  EXPECT_NE(why.find("magic"), std::string::npos);
  std::string huge = whole;
  huge[8] = huge[9] = huge[10] = '\xff';
  EXPECT_FALSE(MessageCatalog::Parse(huge, why));
}

// Translations go through the catalog in use and fall back to English without one.
TEST(Translation, UsesTheCatalogInUseAndEnglishWithout) {
  std::string why;
  auto catalog =
      std::make_shared<const MessageCatalog>(*MessageCatalog::Parse(Sample("little"), why));
  UseCatalog(catalog, "pl");
  EXPECT_EQ(ShownLanguage(), "pl");
  EXPECT_EQ(Tr("Back"), "Wstecz");
  EXPECT_EQ(TrC("volume", "Mute"), "Wycisz dźwięk");
  EXPECT_EQ(Tr("Untranslated"), "Untranslated");
  EXPECT_EQ(Format(TrN("%1$d move to a win", "%1$d moves to a win", 5), {"5"}),
            "5 ruchów do wygranej");
  UseCatalog(nullptr, "en");
  EXPECT_EQ(Tr("Back"), "Back");
  EXPECT_EQ(TrN("%1$d move to a win", "%1$d moves to a win", 1), "%1$d move to a win");
  EXPECT_EQ(TrN("%1$d move to a win", "%1$d moves to a win", 0), "%1$d moves to a win");
}

TEST(Format, FillsPositionalAndSequentialPlaceholders) {
  const std::vector<std::tuple<const char*, std::vector<std::string_view>, const char*>> cases = {
      {"%1$s of %2$s", {"3", "50"}, "3 of 50"},
      {"%2$s / %1$s", {"3", "50"}, "50 / 3"},
      {"%s and %d", {"a", "b"}, "a and b"},
      {"%1$d %%", {"40"}, "40 %"},
      {"%3$s!", {"a"}, "!"},
      {"100%", {}, "100%"},
      {"%x", {"a"}, "%x"},
  };
  for (const auto& [pattern, values, expected] : cases) {
    std::string out;
    switch (values.size()) {
      case 0:
        out = Format(pattern, {});
        break;
      case 1:
        out = Format(pattern, {values[0]});
        break;
      default:
        out = Format(pattern, {values[0], values[1]});
        break;
    }
    EXPECT_EQ(out, expected) << pattern;
  }
}

}  // namespace
}  // namespace tl
