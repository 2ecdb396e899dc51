#include "engine/translation.h"

#include <cctype>
#include <vector>

namespace tl {
namespace {

// The game runs on one thread; the catalog is chosen at start and when the setting changes.
struct ShownCatalog {
  std::shared_ptr<const MessageCatalog> catalog;
  std::string code = "en";
};

ShownCatalog& Shown() {
  static ShownCatalog shown;
  return shown;
}

}  // namespace

void UseCatalog(std::shared_ptr<const MessageCatalog> catalog, std::string code) {
  Shown().catalog = std::move(catalog);
  Shown().code = std::move(code);
}

const std::string& ShownLanguage() {
  return Shown().code;
}

std::string Tr(std::string_view english) {
  return TrC({}, english);
}

std::string TrC(std::string_view context, std::string_view english) {
  if (const MessageCatalog* catalog = Shown().catalog.get())
    if (const std::string* found = catalog->Find(context, english)) return *found;
  return std::string(english);
}

std::string TrN(std::string_view singular, std::string_view plural, int64_t n) {
  const uint64_t count = n < 0 ? static_cast<uint64_t>(-(n + 1)) + 1 : static_cast<uint64_t>(n);
  if (const MessageCatalog* catalog = Shown().catalog.get())
    if (const std::string* found = catalog->FindPlural({}, singular, count)) return *found;
  return std::string(count == 1 ? singular : plural);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> args(values);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    size_t at = i + 1;
    if (pattern[at] == '%') {
      out += '%';
      i = at;
      continue;
    }
    size_t index = next;
    size_t digits = at;
    size_t number = 0;
    while (digits < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[digits])))
      number = number * 10 + static_cast<size_t>(pattern[digits++] - '0');
    if (digits > at && digits < pattern.size() && pattern[digits] == '$' && number > 0) {
      index = number - 1;
      at = digits + 1;
    } else {
      ++next;
    }
    if (at < pattern.size() && (pattern[at] == 's' || pattern[at] == 'd')) {
      if (index < args.size()) out += args[index];
      i = at;
      continue;
    }
    out += '%';
  }
  return out;
}

}  // namespace tl
