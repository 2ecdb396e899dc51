#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands author grid|board|roads …`: the level author's board tools; prints cells in child
// order, or the road overlays made from the river library.
int RunAuthor(std::span<const std::string> args, std::ostream& out);

}  // namespace tl
