#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/save_temporaries.h"

namespace tl {
namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

std::string ErrorText(int error) {
  return std::system_category().message(error);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Writes all of `bytes` to `fd`, retrying short writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// True when nothing stands at `path` or a regular file does (links are not followed).
bool NewOrRegular(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode);
}

// The bits a new file of this process loses. The browser's file system has no umask: its stand-in
// reads as 0777, which would leave every new file unreadable.
mode_t CurrentUmask() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
#endif
}

}  // namespace

FileLookup LookUpRegularFile(const std::filesystem::path& path) {
  FileLookup lookup;
  std::filesystem::path file = path;
  for (int links = 0;; ++links) {
    lookup.file = file;
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") {
      lookup.problem = "names a folder, not a file";
      return lookup;
    }
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
      if (errno != ENOENT) lookup.problem = "cannot be looked at (" + ErrorText(errno) + ")";
      return lookup;
    }
    if (S_ISREG(status.st_mode)) {
      lookup.exists = true;
      lookup.mode = status.st_mode & 07777;
      return lookup;
    }
    if (!S_ISLNK(status.st_mode)) {
      const std::string leads = file == path ? "is " : "leads to " + file.string() + ", ";
      lookup.problem = leads + KindOf(status.st_mode) + ", not a regular file";
      return lookup;
    }
    if (links == kMaxLinks) {
      lookup.problem = "has too many symbolic links in a row";
      return lookup;
    }
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) {
      lookup.problem = "has a link that cannot be read (" + error.message() + ")";
      return lookup;
    }
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
}

BoundedRead ReadRegularFile(const std::filesystem::path& path, size_t limit) {
  BoundedRead read;
  const FileLookup lookup = LookUpRegularFile(path);
  const auto refuse = [&read](std::string problem) {
    read.outcome = BoundedRead::Outcome::Refused;
    read.problem = std::move(problem);
    return read;
  };
  if (!lookup.problem.empty()) return refuse(lookup.problem);
  if (!lookup.exists) return read;
  // Not blocking and not following a link: whatever came to stand there since the lookup cannot
  // hold the read up.
  const int fd = ::open(lookup.file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return read;
    return refuse("cannot be read (" + ErrorText(errno) + ")");
  }
  struct stat status {};
  std::string problem;
  if (::fstat(fd, &status) != 0) {
    problem = "cannot be read (" + ErrorText(errno) + ")";
  } else if (!S_ISREG(status.st_mode)) {
    problem = std::string("is ") + KindOf(status.st_mode) + ", not a regular file";
  } else if (static_cast<unsigned long long>(status.st_size) > limit) {
    problem = "is " + std::to_string(status.st_size) + " bytes, more than the " +
              std::to_string(limit) + " it may have";
  } else {
    // Room for the size the file has and one byte more, which tells a file that grew since; it
    // grows up to one byte past the bound.
    read.text.resize(static_cast<size_t>(status.st_size) + 1);
    size_t got = 0;
    while (got < limit + 1) {
      if (got == read.text.size()) read.text.resize(std::min(limit + 1, got * 2));
      const ssize_t n = ::read(fd, read.text.data() + got, read.text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = "cannot be read (" + ErrorText(errno) + ")";
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (problem.empty() && got > limit)
      problem = "is more than the " + std::to_string(limit) + " bytes it may have";
    read.text.resize(problem.empty() ? got : 0);
  }
  ::close(fd);
  if (!problem.empty()) return refuse(problem);
  read.outcome = BoundedRead::Outcome::Read;
  return read;
}

std::string ReplaceRegularFile(const FileLookup& target, std::string_view bytes, mode_t newMode) {
  if (!target.problem.empty()) return target.problem;
  const LockedTemporary temporary = MakeLockedTemporary(target.file);
  if (temporary.fd < 0) return "cannot make a temporary file (" + ErrorText(errno) + ")";
  const mode_t mode = target.exists ? target.mode : newMode & ~CurrentUmask();
  std::string problem;
  if (::fchmod(temporary.fd, mode) != 0 || !WriteAll(temporary.fd, bytes) ||
      ::fsync(temporary.fd) != 0) {
    problem = "cannot write (" + ErrorText(errno) + ")";
  } else if (!NewOrRegular(target.file)) {
    // Checked again just before the rename, which would replace whatever came to stand there.
    problem = "something other than a regular file came to stand there";
  } else if (::rename(temporary.path.c_str(), target.file.c_str()) != 0) {
    // Renamed while still open: the lock keeps another writer's cleanup off the file until then.
    problem = "cannot replace the file (" + ErrorText(errno) + ")";
  }
  ::close(temporary.fd);
  if (!problem.empty()) {
    ::unlink(temporary.path.c_str());
    return problem;
  }
  const std::filesystem::path folder =
      target.file.parent_path().empty() ? "." : target.file.parent_path();
  if (!SyncFolder(folder))
    return "written, but the folder could not be synced (" + ErrorText(errno) + ")";
  return "";
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

}  // namespace tl
