#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands author grid|board …`: the level author's board tools; prints cells in child order.
int RunAuthor(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
