#include "engine/message_catalog.h"

#include <cstring>

namespace tl {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;
// The byte that parts a message's context from its text.
constexpr char kContextEnd = '\x04';

uint32_t Swap(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  bool Word(size_t at, uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    std::memcpy(&out, bytes_.data() + at, 4);
    if (swapped_) out = Swap(out);
    return true;
  }
  // The string of table entry `index` of the table at `table`.
  bool String(uint32_t table, uint32_t index, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    const size_t entry = static_cast<size_t>(table) + static_cast<size_t>(index) * 8;
    if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
    if (bytes_[offset + length] != '\0') return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

std::vector<std::string> SplitForms(std::string_view text) {
  std::vector<std::string> forms;
  size_t begin = 0;
  for (;;) {
    const size_t end = text.find('\0', begin);
    forms.emplace_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return forms;
}

}  // namespace

std::string CatalogKey(std::string_view context, std::string_view english) {
  if (context.empty()) return std::string(english);
  std::string key(context);
  key += kContextEnd;
  key += english;
  return key;
}

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string& why) {
  if (bytes.size() < 28) {
    why = "the catalog is too short";
    return std::nullopt;
  }
  uint32_t magic = 0;
  std::memcpy(&magic, bytes.data(), 4);
  if (magic != kMagic && magic != kSwappedMagic) {
    why = "the catalog does not start with the .mo magic number";
    return std::nullopt;
  }
  const Reader reader(bytes, magic == kSwappedMagic);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  reader.Word(4, revision);
  reader.Word(8, count);
  reader.Word(12, originals);
  reader.Word(16, translations);
  if (revision >> 16 != 0) {
    why = "the catalog's format revision is unknown";
    return std::nullopt;
  }
  if (count > bytes.size() / 16) {
    why = "the catalog's message count exceeds its size";
    return std::nullopt;
  }
  MessageCatalog catalog;
  std::string header;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!reader.String(originals, i, original) || !reader.String(translations, i, translation)) {
      why = "message " + std::to_string(i) + " of the catalog lies outside it";
      return std::nullopt;
    }
    if (original.empty()) {
      header = std::string(translation);
      continue;
    }
    // A plural message's original is its singular and plural parted by NUL: filed by the former.
    const std::string_view singular = original.substr(0, original.find('\0'));
    catalog.messages_[std::string(singular)] = SplitForms(translation);
  }
  std::string rule = "n != 1";
  if (!header.empty() && header.find("Plural-Forms:") != std::string::npos &&
      !ReadPluralForms(header, catalog.pluralCount_, rule, why))
    return std::nullopt;
  catalog.plural_ = PluralExpression::Parse(rule, why);
  if (!catalog.plural_) {
    why = "the catalog's plural rule does not parse: " + why;
    return std::nullopt;
  }
  return catalog;
}

const std::string* MessageCatalog::Find(std::string_view context, std::string_view english) const {
  const auto found = messages_.find(CatalogKey(context, english));
  if (found == messages_.end() || found->second.empty() || found->second[0].empty()) return nullptr;
  return &found->second[0];
}

const std::string* MessageCatalog::FindPlural(std::string_view context, std::string_view english,
                                              uint64_t n) const {
  const auto found = messages_.find(CatalogKey(context, english));
  if (found == messages_.end()) return nullptr;
  const size_t index = PluralIndex(n);
  if (index >= found->second.size() || found->second[index].empty()) return nullptr;
  return &found->second[index];
}

size_t MessageCatalog::PluralIndex(uint64_t n) const {
  const uint64_t index = plural_ ? plural_->Evaluate(n) : (n != 1);
  return index < static_cast<uint64_t>(pluralCount_) ? static_cast<size_t>(index) : 0;
}

}  // namespace tl
