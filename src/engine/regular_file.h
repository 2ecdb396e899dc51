#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

// What stands at a path once its symbolic links are followed, found without opening anything.
struct FileLookup {
  // The path itself, or the file its chain of links leads to.
  std::filesystem::path file;
  // True when a regular file stands at `file`; false when nothing does yet.
  bool exists = false;
  // The permission bits of the existing file.
  mode_t mode = 0;
  // Why the path cannot be read or replaced as a regular file ("is a named pipe, not a regular
  // file"), or "" when it can.
  std::string problem;
};

// Follows `path`'s symbolic links (at most as many as the system itself follows) to a regular
// file or to nothing yet; a folder, pipe, device or socket there is a problem, never opened.
FileLookup LookUpRegularFile(const std::filesystem::path& path);

// A whole file read with a bound on its size.
struct BoundedRead {
  enum class Outcome { Missing, Read, Refused };
  Outcome outcome = Outcome::Missing;
  // The file's bytes when read.
  std::string text;
  // Why the file was refused: not a regular file, larger than the bound, or a failed read.
  std::string problem;
};

// Reads the regular file `path` leads to, never blocking: anything other than a regular file is
// refused unopened, and a file longer than `limit` bytes is refused without being read whole.
BoundedRead ReadRegularFile(const std::filesystem::path& path, size_t limit);

// Replaces the file `target` names (a lookup without a problem) with `bytes` atomically: a locked
// temporary beside it, flushed to disk and renamed over it, then the folder flushed. An existing
// file keeps its permission bits; a new one gets `newMode` less the umask. Returns "" on success,
// else why it failed, the old file left as it was and the temporary removed.
std::string ReplaceRegularFile(const FileLookup& target, std::string_view bytes, mode_t newMode);

// Flushes a folder's entries (a rename in it) to the disk; false with errno set on failure.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace tl
