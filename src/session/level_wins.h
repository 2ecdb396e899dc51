#pragma once

#include <string_view>

namespace tl {

// A list of moves that wins level index `levelNb` of the level table from its start, in the play
// command's form, kept so that hints need no search from the start; "" for a number that names no
// level. The hints check it still wins before they rely on it.
std::string_view KnownWin(int levelNb);

}  // namespace tl
