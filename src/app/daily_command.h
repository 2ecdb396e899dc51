#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tl {

// `tidelands daily [--date YYYY-MM-DD] [--json]` prints a day's puzzle (today's by the UTC date
// when no date is given): its date, its number, its code and the moves the solver wins it with.
// `tidelands daily --stats --data-dir DIR [--date YYYY-MM-DD] [--json]` prints the daily
// statistics saved there, the streak as it stands on the date. A bad date is a UsageError.
int RunDaily(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tl
