#include "app/output_target.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/arguments.h"

namespace tl {
namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

}  // namespace

OutputTarget CheckOutputTarget(const std::filesystem::path& path, const std::string& option) {
  OutputTarget target;
  if (path == "-") {
    target.standardOutput = true;
    return target;
  }
  const std::string given = option + " " + path.string();
  const auto refuse = [&](const std::string& what) { throw UsageError(given + what); };

  std::filesystem::path file = path;
  for (int links = 0;; ++links) {
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") refuse(" names a folder, not a file");
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) {
      if (errno == ENOENT) break;
      refuse(": " + std::string(std::strerror(errno)));
    }
    if (S_ISREG(status.st_mode)) break;
    if (!S_ISLNK(status.st_mode)) {
      const std::string leads = file == path ? " is " : " leads to " + file.string() + ", ";
      refuse(leads + KindOf(status.st_mode) + ", not a regular file");
    }
    if (links == kMaxLinks) refuse(": too many symbolic links in a row");
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) refuse(": cannot read the link " + file.string() + ": " + error.message());
    file = next.is_absolute() ? next : file.parent_path() / next;
  }

  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) refuse(": the folder " + folder.string() + " does not exist");
    refuse(": cannot use the folder " + folder.string() + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(status.st_mode)) refuse(": " + folder.string() + " is not a folder");
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    refuse(": cannot write in the folder " + folder.string() + ": " + std::strerror(errno));
  target.file = file;
  return target;
}

}  // namespace tl
