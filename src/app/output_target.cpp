/*
 * Settles where a command's output goes, testing in order the "-" form, the file and the folder
 * around it. The first test that fails throws, with the option and the path as given at the front
 * of the message.
 */
#include "app/output_target.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/arguments.h"
#include "engine/regular_file.h"

namespace tl {

OutputTarget CheckOutputTarget(const std::filesystem::path& path, const std::string& option) {
  OutputTarget target;
  if (path == "-") {
    target.standardOutput = true;
    return target;
  }
  const std::string given = option + " " + path.string();
  // Throws on every call, so the code after a check runs only when that check passed.
  const auto refuse = [&](const std::string& what) { throw UsageError(given + what); };

  const FileLookup lookup = LookUpRegularFile(path);
  if (!lookup.problem.empty()) refuse(" " + lookup.problem);
  const std::filesystem::path& file = lookup.file;

  // A bare name such as out.png has an empty parent, which stat cannot look up, so the current
  // folder stands in.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) refuse(": the folder " + folder.string() + " does not exist");
    refuse(": cannot use the folder " + folder.string() + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(status.st_mode)) refuse(": " + folder.string() + " is not a folder");
  // Making a file in a folder takes both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    refuse(": cannot write in the folder " + folder.string() + ": " + std::strerror(errno));
  target.file = file;
  return target;
}

}  // namespace tl
