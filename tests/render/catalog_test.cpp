#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/languages.h"
#include "engine/message_catalog.h"
#include "engine/utf8.h"
#include "render/font.h"

namespace tl {

// A language in a test's name and messages: its code.
void PrintTo(const Language& language, std::ostream* out) {
  *out << language.code;
}

namespace {

// One message of the template: its context, its text and, when counted, its plural.
struct TemplateMessage {
  std::string context;
  std::string english;
  std::string plural;
};

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text of a .po string line, its quotes taken off and its escapes read.
std::string Unquote(const std::string& line) {
  std::string out;
  const size_t open = line.find('"');
  for (size_t i = open + 1; i + 1 < line.size(); ++i) {
    if (line[i] == '\\' && i + 2 < line.size()) {
      const char c = line[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The messages of po/tidelands.pot, the header left out.
std::vector<TemplateMessage> ReadTemplate() {
  std::ifstream file(std::string(TIDELANDS_SOURCE_DIR) + "/po/tidelands.pot");
  std::vector<TemplateMessage> messages;
  TemplateMessage current;
  std::string* field = nullptr;
  bool contextRead = false;
  auto finish = [&] {
    if (!current.english.empty()) messages.push_back(current);
    current = {};
  };
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("msgctxt ", 0) == 0) {
      finish();
      contextRead = true;
      field = &current.context;
    } else if (line.rfind("msgid_plural ", 0) == 0) {
      field = &current.plural;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (!contextRead) finish();
      contextRead = false;
      field = &current.english;
    } else if (line.rfind("msgstr", 0) == 0 || line.empty()) {
      field = nullptr;
      continue;
    } else if (line[0] != '"' || !field) {
      continue;
    }
    *field += Unquote(line);
  }
  finish();
  return messages;
}

// The placeholders of a text, each as many times as it appears ("%1$d", "%%").
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder("%(%|[0-9]+\\$[ds]|[ds])");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

MessageCatalog Load(const Language& language) {
  std::string why;
  std::optional<MessageCatalog> catalog = MessageCatalog::Parse(
      ReadAll(std::string(TIDELANDS_LOCALE_DIR) + "/" + std::string(language.code) + ".mo"), why);
  EXPECT_TRUE(catalog) << language.code << ": " << why;
  return catalog ? std::move(*catalog) : MessageCatalog{};
}

// Every translation of a language, each plural form once.
std::vector<std::pair<const TemplateMessage*, std::string>> Translations(
    const std::vector<TemplateMessage>& messages, const MessageCatalog& catalog) {
  std::vector<std::pair<const TemplateMessage*, std::string>> found;
  for (const TemplateMessage& message : messages) {
    if (message.plural.empty()) {
      if (const std::string* text = catalog.Find(message.context, message.english))
        found.emplace_back(&message, *text);
      continue;
    }
    std::set<size_t> forms;
    for (uint64_t n = 0; n < 200; ++n)
      if (forms.insert(catalog.PluralIndex(n)).second)
        if (const std::string* text = catalog.FindPlural(message.context, message.english, n))
          found.emplace_back(&message, *text);
  }
  return found;
}

class CatalogTest : public ::testing::TestWithParam<Language> {};

// Every message of the template has a translation in every form the language counts in.
TEST_P(CatalogTest, TranslatesEveryMessageInEveryForm) {
  const std::vector<TemplateMessage> messages = ReadTemplate();
  ASSERT_GT(messages.size(), 50u);
  const MessageCatalog catalog = Load(GetParam());
  for (const TemplateMessage& message : messages) {
    if (message.plural.empty()) {
      EXPECT_NE(catalog.Find(message.context, message.english), nullptr) << message.english;
      continue;
    }
    for (uint64_t n : {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 112})
      EXPECT_NE(catalog.FindPlural(message.context, message.english, n), nullptr)
          << message.english << " for " << n;
  }
}

// A translation has the placeholders of its English text: each the same number of times.
TEST_P(CatalogTest, KeepsEveryPlaceholder) {
  const std::vector<TemplateMessage> messages = ReadTemplate();
  const MessageCatalog catalog = Load(GetParam());
  for (const auto& [message, text] : Translations(messages, catalog))
    EXPECT_EQ(Placeholders(text),
              Placeholders(message->plural.empty() ? message->english : message->plural))
        << message->english << " -> " << text;
}

// Every character of every translation is in the font that draws it: the interface's regular
// and bold faces, or for Japanese their fallback.
TEST_P(CatalogTest, EveryCharacterIsInTheFontThatDrawsIt) {
  static const FontFace regular("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  static const FontFace bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  static FallbackFace japanese("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  static FallbackFace japaneseBold("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
  const std::vector<TemplateMessage> messages = ReadTemplate();
  const MessageCatalog catalog = Load(GetParam());
  std::string shown(GetParam().ownName);
  for (const auto& [message, text] : Translations(messages, catalog)) shown += text;
  std::vector<uint32_t> codepoints;
  DecodeUtf8(shown, codepoints);
  for (uint32_t c : std::set<uint32_t>(codepoints.begin(), codepoints.end())) {
    if (c == '\n') continue;
    const bool latin = regular.Has(c) && bold.Has(c);
    const bool cjk = japanese.Get() && japanese.Get()->Has(c) && japaneseBold.Get() &&
                     japaneseBold.Get()->Has(c);
    EXPECT_TRUE(latin || cjk) << GetParam().code << ": U+" << std::hex << c;
    if (GetParam().code != "ja") EXPECT_TRUE(latin) << GetParam().code << ": U+" << std::hex << c;
  }
}

std::vector<Language> Translated() {
  return {Languages().begin() + 1, Languages().end()};
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogTest, ::testing::ValuesIn(Translated()),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.code);
                         });

}  // namespace
}  // namespace tl
