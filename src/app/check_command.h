#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands check --code C [--json]`: prints whether the code's level can be won (in how many
// moves and how hard), cannot be (and why), or was not proven within the search's budget;
// status 0 when winnable, 1 otherwise, 2 (a UsageError) for a bad code or bad arguments.
int RunCheck(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
