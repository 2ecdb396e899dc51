#include "engine/message_text.h"

#include <algorithm>
#include <cstdint>

namespace tl {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Appends `value` (below 0x100) to `line` as the escape "\\xNN".
void AppendHexEscape(std::string& line, unsigned value) {
  static constexpr char kHex[] = "0123456789abcdef";
  line += "\\x";
  line += kHex[(value >> 4) & 0xf];
  line += kHex[value & 0xf];
}

// The length of the well-formed UTF-8 character at the start of `text`, and its code point; 0
// for a byte that starts none (a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF or a character cut short).
size_t CharacterAt(std::string_view text, uint32_t& codepoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  size_t length = 0;
  uint32_t lowest = 0;
  if (lead < 0x80) {
    codepoint = lead;
    return 1;
  } else if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codepoint = lead & 0x1f;
    lowest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codepoint = lead & 0x0f;
    lowest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codepoint = lead & 0x07;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    codepoint = (codepoint << 6) | (byte(i) & 0x3f);
  }
  const bool surrogate = codepoint >= 0xd800 && codepoint <= 0xdfff;
  if (codepoint < lowest || surrogate || codepoint > 0x10ffff) return 0;
  return length;
}

// Appends the character of `length` bytes at the start of `text`, code point `codepoint`, to
// `line` as a message shows it: control characters of both ranges (C0 with DEL, and C1) as
// escapes, the rest as they are.
void AppendCharacter(std::string& line, std::string_view text, size_t length, uint32_t codepoint) {
  if (codepoint == '\n') {
    line += "\\n";
  } else if (codepoint == '\r') {
    line += "\\r";
  } else if (codepoint == '\t') {
    line += "\\t";
  } else if (codepoint < 0x20 || (codepoint >= 0x7f && codepoint <= 0x9f)) {
    AppendHexEscape(line, codepoint);
  } else {
    line.append(text.substr(0, length));
  }
}

// `text` escaped, stopping before the first character that would take it past `limit` bytes;
// a cut one ends in "…". A byte that is no part of a well-formed UTF-8 character is shown as
// its escape, so the terminal never receives anything but whole, printable characters.
std::string Escaped(std::string_view text, size_t limit) {
  std::string line;
  line.reserve(std::min(text.size(), limit) + kEllipsis.size());
  for (size_t i = 0; i < text.size();) {
    if (line.size() >= limit) return line + std::string(kEllipsis);
    uint32_t codepoint = 0;
    const size_t length = CharacterAt(text.substr(i), codepoint);
    if (length == 0) {
      AppendHexEscape(line, static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      AppendCharacter(line, text.substr(i), length, codepoint);
      i += length;
    }
  }
  return line;
}

}  // namespace

std::string OneLine(std::string_view text) {
  return Escaped(text, kMessageLineLength);
}

std::string MessageValue(std::string_view value) {
  return Escaped(value, kMessageValueLength);
}

std::string Quoted(std::string_view value) {
  return "'" + MessageValue(value) + "'";
}

}  // namespace tl
