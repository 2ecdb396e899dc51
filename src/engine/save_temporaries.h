#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

// A temporary file beside a file that is being saved, open for writing and locked for as long as
// it stays open, so that a cleanup by another game sharing the folder leaves it alone.
struct LockedTemporary {
  int fd = -1;
  std::string path;
};

// Makes a new temporary beside `file`, named ".NAME.XXXXXX" with six random letters or digits.
// On failure the descriptor is -1 and errno says why.
LockedTemporary MakeLockedTemporary(const std::filesystem::path& file);

// True when `name` has the form of a temporary of `fileName`: "." + fileName + "." and six
// letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view fileName);

// Removes the temporaries of `file` that an interrupted save left in its folder: regular files of
// exactly that name form that no process holds locked. Returns a line naming the first one that
// could not be removed and why, or "" when none failed (a missing folder is no failure).
std::string RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace tl
