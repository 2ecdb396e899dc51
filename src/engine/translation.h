#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/message_catalog.h"

namespace tl {

// Every text a player sees goes through these. The catalog in use is the game's one language at a
// time; with none, each call gives the English it was passed. The template (po/tidelands.pot) is
// made from the calls' literals, so each argument that names a message is a literal.

// Makes `catalog` the one texts are translated by (null for English) for the language `code`.
void UseCatalog(std::shared_ptr<const MessageCatalog> catalog, std::string code);
// The code of the language texts are shown in ("en" when none was chosen).
const std::string& ShownLanguage();

// The translation of `english`, or `english` itself.
std::string Tr(std::string_view english);
// The translation of `english` where the context tells which of its meanings is meant.
std::string TrC(std::string_view context, std::string_view english);
// The form of a counted message for `n`: `singular` or `plural` in English, the language's own
// form otherwise. Its placeholders are filled by `Format`.
std::string TrN(std::string_view singular, std::string_view plural, int64_t n);

// Marks a literal kept in a table for the template; the table's user passes it to `Tr` later.
constexpr const char* MarkTr(const char* english) {
  return english;
}

// Fills `pattern`'s placeholders with `values`: "%1$s", "%2$d" take that argument; "%s" and
// "%d" the next one; "%%" is a percent sign. A placeholder with no value is left out.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tl
