#include "engine/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace tl {
namespace {

constexpr size_t kRandomPartLength = 6;
constexpr int kMakeAttempts = 8;

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes the lock on `fd`, waiting out a cleanup that holds it for a moment. The lock only shields
// the file from cleanups: where the folder takes no locks, the save goes on without it.
void LockWaiting(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Removes `name` from the folder open as `folderFd` when it is an unlocked regular file; a line
// saying why it could not be removed, or "".
std::string RemoveIfStale(int folderFd, const char* name) {
  int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP ? "" : std::system_category().message(errno);
  std::string problem;
  struct stat opened {};
  struct stat named {};
  // A save in progress holds its lock; a killed one let go of it with its process.
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
      ::unlinkat(folderFd, name, 0) != 0 && errno != ENOENT)
    problem = std::system_category().message(errno);
  ::close(fd);
  return problem;
}

}  // namespace

LockedTemporary MakeLockedTemporary(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  // A cleanup wins the race for a new file only in the moment before its lock: a few tries do.
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return {};
    LockWaiting(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      int error = errno;
      ::close(fd);
      ::unlink(path.data());
      errno = error;
      return {};
    }
    // A cleanup that took the lock first removed the new file: make another.
    if (status.st_nlink > 0) return {fd, path.data()};
    ::close(fd);
  }
  errno = EAGAIN;
  return {};
}

bool IsTemporaryName(std::string_view name, std::string_view fileName) {
  const size_t prefixLength = fileName.size() + 2;
  if (name.size() != prefixLength + kRandomPartLength || name[0] != '.' ||
      name.substr(1, fileName.size()) != fileName || name[prefixLength - 1] != '.')
    return false;
  for (char c : name.substr(prefixLength))
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

std::string RemoveStaleTemporaries(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return "";
  const std::string fileName = file.filename().string();
  std::string firstProblem;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, fileName)) continue;
    std::string problem = RemoveIfStale(::dirfd(listing), entry->d_name);
    if (!problem.empty() && firstProblem.empty())
      firstProblem = (folder / entry->d_name).string() + " (" + problem + ")";
  }
  ::closedir(listing);
  return firstProblem;
}

}  // namespace tl
