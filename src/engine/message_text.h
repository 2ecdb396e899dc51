#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

// How much of a value a message shows before cutting it with "…".
inline constexpr size_t kMessageValueLength = 80;
// The longest message line, a backstop for long paths; past it the line is cut with "…".
inline constexpr size_t kMessageLineLength = 1000;

// `text` made fit for one line of a message: newlines, tabs and other control characters that
// came in with the user's input (C0, DEL and C1) are written as escapes ("\n", "\t", "\x1b",
// "\x9b"), as is each byte that is no part of a well-formed UTF-8 character ("\xff"), and a line
// longer than kMessageLineLength is cut.
std::string OneLine(std::string_view text);

// A value from outside (an argument, a saved move) as a message shows it: escaped as `OneLine`
// does and cut to about kMessageValueLength characters with "…", whole characters kept.
std::string MessageValue(std::string_view value);

// `MessageValue(value)` in single quotes.
std::string Quoted(std::string_view value);

}  // namespace tl
