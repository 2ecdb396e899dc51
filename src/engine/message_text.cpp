#include "engine/message_text.h"

#include <algorithm>

namespace tl {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Appends `c` to `line` as a message shows it.
void AppendEscaped(std::string& line, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\n') {
    line += "\\n";
  } else if (c == '\r') {
    line += "\\r";
  } else if (c == '\t') {
    line += "\\t";
  } else if (byte < 0x20 || byte == 0x7f) {
    line += "\\x";
    line += kHex[byte >> 4];
    line += kHex[byte & 0xf];
  } else {
    line += c;
  }
}

// `text` escaped, stopping before the first character that would take it past `limit` bytes;
// a cut one ends in "…".
std::string Escaped(std::string_view text, size_t limit) {
  std::string line;
  line.reserve(std::min(text.size(), limit) + kEllipsis.size());
  // Bytes since the last character's first: a character of several bytes starts at a byte that
  // is not a continuation byte, and none has more than four, so longer runs are no text.
  size_t sinceStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80;
    sinceStart = continuation && sinceStart < 4 ? sinceStart + 1 : 0;
    if (sinceStart == 0 && line.size() >= limit) return line + std::string(kEllipsis);
    AppendEscaped(line, text[i]);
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
