#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Appends the Unicode code points of UTF-8 `text` to `out`; a malformed sequence reads as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

// Appends code point `codepoint` to `out` in UTF-8; one outside Unicode or a surrogate as U+FFFD.
void AppendUtf8(uint32_t codepoint, std::string& out);

}  // namespace tl
