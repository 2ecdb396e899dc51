#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace tl {

// What one run of the command line gave: its exit status and everything it printed.
struct CommandOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command line in this process with `input` on its standard input.
inline CommandOutcome RunCommand(const std::vector<std::string>& args,
                                 const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCommandLine(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace tl
