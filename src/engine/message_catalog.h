#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plural_expression.h"

namespace tl {

// A compiled gettext catalog (.mo file): each message's translation, with its plural forms and
// the language's plural rule.
class MessageCatalog {
 public:
  // Reads a .mo file's bytes (either byte order); nullopt with `why` set when they are no
  // well-formed catalog or its plural rule does not parse.
  static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string& why);

  // The translation of `english` in `context` (empty for none), or null when the catalog has none.
  const std::string* Find(std::string_view context, std::string_view english) const;
  // The plural form for `n` of the message whose singular is `english`, or null when none.
  const std::string* FindPlural(std::string_view context, std::string_view english,
                                uint64_t n) const;
  // The index of the plural form the language uses for `n`.
  size_t PluralIndex(uint64_t n) const;
  // The number of plural forms the language has.
  int pluralCount() const { return pluralCount_; }
  // How many messages the catalog translates (the header not counted).
  size_t size() const { return messages_.size(); }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> messages_;
  std::optional<PluralExpression> plural_;
  int pluralCount_ = 2;
};

// The key a catalog files a message under: the context and the text joined by EOT, or the text.
std::string CatalogKey(std::string_view context, std::string_view english);

}  // namespace tl
