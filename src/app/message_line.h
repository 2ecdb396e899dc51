#pragma once

#include <ostream>

#include "engine/message_text.h"
#include "engine/preferences.h"

namespace tl {

// Writes each warning to `err` as one line, "tidelands: warning: " and the warning escaped and
// bounded as `OneLine` makes it; a null `err` drops them.
WarningCallback WarningLines(std::ostream* err);

}  // namespace tl
