#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/language_files.h"
#include "engine/languages.h"
#include "engine/translation.h"

namespace tl {
namespace {

TEST(Languages, MatchesLocaleNamesAndTags) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"de_DE.UTF-8", "de"}, {"de", "de"},       {"fr_CA", "fr"},      {"pt_BR.UTF-8", "pt_BR"},
      {"pt-BR", "pt_BR"},    {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},      {"en_GB.UTF-8@euro", "en"},
      {"ja_JP.eucJP", "ja"}, {"uk_UA", "uk"},    {"PL", "pl"},         {"zh_CN", nullptr},
      {"C", nullptr},        {"POSIX", nullptr}, {"C.UTF-8", nullptr}, {"", nullptr},
  };
  for (const auto& [locale, code] : cases) {
    const Language* found = MatchLanguage(locale);
    if (!code) {
      EXPECT_EQ(found, nullptr) << locale;
    } else {
      ASSERT_NE(found, nullptr) << locale;
      EXPECT_EQ(found->code, code) << locale;
    }
  }
}

// LC_ALL, then LC_MESSAGES, then LANG: the first that names a language the game has.
TEST(Languages, TheSystemsLanguageFollowsTheVariablesInOrder) {
  const std::vector<std::pair<std::map<std::string, std::string>, const char*>> cases = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}, "fr"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "it_IT"}}, "de"},
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LC_ALL", "C"}, {"LANG", "uk_UA.UTF-8"}}, "uk"},
      {{{"LC_MESSAGES", "zh_TW"}, {"LANG", "es_ES"}}, "es"},
      {{{"LANG", "C.UTF-8"}}, nullptr},
      {{}, nullptr},
  };
  for (const auto& [variables, code] : cases) {
    const Language* found = SystemLanguage([&](const char* name) -> std::optional<std::string> {
      const auto it = variables.find(name);
      if (it == variables.end()) return std::nullopt;
      return it->second;
    });
    if (!code) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr) << code;
      EXPECT_EQ(found->code, code);
    }
  }
}

TEST(Languages, NumbersAndDatesTakeEachLanguagesForm) {
  struct Case {
    const char* code;
    const char* small;
    const char* thousand;
    const char* large;
    const char* date;
  };
  const std::vector<Case> cases = {
      {"en", "999", "1,000", "1,234,567", "3 January 2027"},
      {"de", "999", "1000", "1.234.567", "3. Januar 2027"},
      {"fr", "999", "1000", "1\u00a0234\u00a0567", "3 janvier 2027"},
      {"es", "999", "1000", "1.234.567", "3 de enero de 2027"},
      {"pt_BR", "999", "1.000", "1.234.567", "3 de janeiro de 2027"},
      {"pl", "999", "1000", "1\u00a0234\u00a0567", "3 stycznia 2027"},
      {"ru", "999", "1000", "1\u00a0234\u00a0567", "3 января 2027 г."},
      {"ja", "999", "1,000", "1,234,567", "2027年1月3日"},
  };
  for (const Case& test : cases) {
    UseCatalog(nullptr, test.code);
    EXPECT_EQ(FormatNumber(999), test.small) << test.code;
    EXPECT_EQ(FormatNumber(1000), test.thousand) << test.code;
    EXPECT_EQ(FormatNumber(1234567), test.large) << test.code;
    EXPECT_EQ(FormatNumber(-1234567), std::string("-") + test.large) << test.code;
    EXPECT_EQ(FormatDate(2027, 1, 3), test.date) << test.code;
  }
  UseCatalog(nullptr, "en");
}

// Every language but English has a compiled catalog the reader takes; an unknown code and a
// missing file leave English with a reason.
TEST(LanguageFiles, EveryLanguagesCatalogLoads) {
  for (const Language& language : Languages()) {
    std::string why;
    EXPECT_TRUE(ShowLanguageFrom(language.code, TIDELANDS_LOCALE_DIR, why))
        << language.code << ": " << why;
    EXPECT_EQ(ShownLanguage(), language.code);
  }
  std::string why;
  EXPECT_FALSE(ShowLanguageFrom("xx", TIDELANDS_LOCALE_DIR, why));
  EXPECT_EQ(ShownLanguage(), "en");
  EXPECT_FALSE(ShowLanguageFrom("de", "/nonexistent-folder", why));
  EXPECT_EQ(ShownLanguage(), "en");
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace tl
