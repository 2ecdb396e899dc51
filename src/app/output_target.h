#pragma once

#include <filesystem>
#include <string>

namespace tl {

// Where a command writes the file it makes, checked before any work is done.
struct OutputTarget {
  // True for "-": the bytes go to standard output.
  bool standardOutput = false;
  // The regular file to write or make: the path given, or the file its symbolic links lead to.
  std::filesystem::path file;
};

// Checks the output path given to `option`: "-" is standard output; otherwise symbolic links are
// followed to what they lead to, which must be a regular file or nothing yet, in an existing
// folder this process may write in. Anything else (a folder, a pipe, a device, a socket, a
// missing or unwritable folder) is a UsageError of one line.
OutputTarget CheckOutputTarget(const std::filesystem::path& path, const std::string& option);

}  // namespace tl
