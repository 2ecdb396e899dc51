#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tl {

// What one run of the game's program as a child process gave.
struct ChildOutcome {
  // The exit status, or 128 plus the signal that ended it.
  int status = -1;
  std::string out;
  std::string err;
  // The child's peak resident memory in kilobytes, as the system counted it.
  long peakKilobytes = 0;
};

// The whole content of the file at `path`, or "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// The built `tidelands` program running as a child, its output going to files of its own.
struct RunningProgram {
  int pid = -1;
  std::filesystem::path outputFolder;
};

// Starts the built `tidelands` program with `args`, its standard input opened from `input` (a
// file, a folder, a device), in this process's environment with `environment`'s "NAME=value"
// entries put over it.
RunningProgram StartProgram(const std::vector<std::string>& args,
                            const std::filesystem::path& input,
                            const std::vector<std::string>& environment = {});

// Waits for `program` to end and gathers what it gave.
ChildOutcome FinishProgram(const RunningProgram& program);

// Runs the built `tidelands` program as `StartProgram` does and waits for it to end.
ChildOutcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& input);

}  // namespace tl
