/*
 * Converts between UTF-8 and code points, appending to the caller's buffer in both directions.
 * Decoding does not stop at bad input: a byte that starts no well-formed sequence becomes one
 * U+FFFD, and reading resumes at the next byte.
 */
#include "engine/utf8.h"

namespace tl {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xE  ? 2
                : (byte >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes.
    uint32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The smallest value per length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (!valid || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Skips one byte only, so in E2 41 42 the "A" and "B" are still read.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

void AppendUtf8(uint32_t codepoint, std::string& out) {
  if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
    codepoint = kReplacement;
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
    return;
  }
  const int extra = codepoint < 0x800 ? 1 : codepoint < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
  // For U+00E9 the lead is C0 | 3 = C3, and the loop adds 80 | 29 = A9.
  out += static_cast<char>(kLead[extra] | (codepoint >> (6 * extra)));
  for (int k = extra - 1; k >= 0; --k)
    out += static_cast<char>(0x80 | ((codepoint >> (6 * k)) & 0x3F));
}

}  // namespace tl
