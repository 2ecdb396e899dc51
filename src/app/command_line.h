#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace tl {

// Runs the program's command line (without the program name) and returns the exit status:
// 0 on success, 2 for bad arguments or input (one line on `err`), 1 when the game cannot run.
// Commands that read input (eval) read `in`.
int RunCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace tl
