#pragma once

#include <string>
#include <string_view>

namespace tl {

// `text` made fit for one line of a message: newlines, tabs and other control characters that
// came in with the user's input are written as escapes ("\n", "\t", "\x1b").
std::string OneLine(std::string_view text);

}  // namespace tl
