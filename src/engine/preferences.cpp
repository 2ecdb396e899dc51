#include "engine/preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/save_temporaries.h"

namespace tl {
namespace {

std::string ErrorText(int error) {
  return std::system_category().message(error);
}

// Writes all of `text` to `fd`, retrying short writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Flushes a folder's entries (a rename in it) to the disk; false with errno set on failure.
bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The file form of a text value: in double quotes, with backslashes and quotes escaped.
std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Reads a quoted text value back; null when the quoting is broken.
const char* UnquoteText(std::string_view quoted, std::string& text) {
  if (quoted.size() < 2 || quoted.back() != '"') return "text value without its closing quote";
  text.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') return "unescaped quote in a text value";
    if (c == '\\') {
      if (i + 2 >= quoted.size()) return "text value ends in a lone backslash";
      c = quoted[++i];
      if (c != '\\' && c != '"') return "unknown escape in a text value";
    }
    text += c;
  }
  if (HasControlCharacter(text)) return "control character in a text value";
  return nullptr;
}

// Why a line of the file cannot be an entry, or null when it can.
const char* LineProblem(std::string_view line, std::string& key,
                        std::variant<int, std::string>& value) {
  // A file edited on Windows ends its lines in "\r\n".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "no '=' in the line";
  std::string_view keyText = line.substr(0, equals);
  std::string_view valueText = line.substr(equals + 1);
  if (!Preferences::IsValidKey(keyText)) return "not a valid key";
  if (!valueText.empty() && valueText.front() == '"') {
    std::string text;
    if (const char* problem = UnquoteText(valueText, text)) return problem;
    value = std::move(text);
  } else {
    int number = 0;
    const char* end = valueText.data() + valueText.size();
    auto [stop, error] = std::from_chars(valueText.data(), end, number);
    if (error == std::errc::result_out_of_range) return "value out of range";
    if (error != std::errc() || stop != end) return "value is not a decimal integer";
    value = number;
  }
  key.assign(keyText);
  return nullptr;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, WarningCallback warn,
                         std::span<const std::string_view> knownKeys)
    : file_(std::move(file)),
      warn_(std::move(warn)),
      knownKeys_(knownKeys.begin(), knownKeys.end()) {
  Load();
}

bool Preferences::IsKnownKey(std::string_view key) const {
  return knownKeys_.empty() || knownKeys_.contains(key);
}

bool Preferences::IsValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<int> Preferences::GetInt(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (const int* number = std::get_if<int>(&found->second)) return *number;
  return std::nullopt;
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
  return std::nullopt;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  return GetInt(key).value_or(fallback);
}

bool Preferences::SetInt(std::string_view key, int value) {
  return Store(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  if (HasControlCharacter(value)) {
    Warn("Preferences: refused a text with control characters under " + std::string(key));
    return false;
  }
  return Store(key, std::string(value));
}

bool Preferences::Store(std::string_view key, Value value) {
  if (!IsValidKey(key)) {
    Warn("Preferences: refused a key with characters other than letters, digits, '_', '.', '-'");
    return false;
  }
  if (!IsKnownKey(key)) {
    Warn("Preferences: refused the unknown key " + std::string(key));
    return false;
  }
  auto found = values_.find(key);
  if (found == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    found->second = std::move(value);
  return true;
}

void Preferences::Remove(std::string_view key) {
  if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void Preferences::Warn(const std::string& line) const {
  if (warn_) warn_(line);
}

void Preferences::Load() {
  const std::string prefix = "Preferences file " + file_.string() + ": ";
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Warn(prefix + "cannot be read (" + ErrorText(errno) + "); ignored");
    return;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      Warn(prefix + "cannot be read (" + ErrorText(error) + "); ignored");
      return;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);

  if (text.empty()) {
    Warn(prefix + "is empty; ignored");
    return;
  }
  std::string_view rest = text;
  if (rest.back() == '\n') rest.remove_suffix(1);
  int lineNumber = 0;
  int badLines = 0;
  std::string firstProblem;
  for (;;) {
    ++lineNumber;
    size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    std::string key;
    Value value;
    const char* problem = LineProblem(line, key, value);
    if (!problem && !IsKnownKey(key)) problem = "not a key the game keeps";
    if (problem) {
      if (badLines++ == 0) firstProblem = "line " + std::to_string(lineNumber) + ": " + problem;
    } else {
      values_[key] = std::move(value);
    }
    if (newline == std::string_view::npos) break;
    rest.remove_prefix(newline + 1);
  }
  if (badLines > 0) {
    std::string more;
    if (badLines == 2) more = " (and 1 more bad line)";
    if (badLines > 2) more = " (and " + std::to_string(badLines - 1) + " more bad lines)";
    Warn(prefix + firstProblem + more +
         (badLines > 1 ? "; those lines are ignored" : "; the line is ignored"));
  }
}

bool Preferences::Save() {
  if (file_.empty() || holdSaves_) return true;
  bool written = WriteFile();
  if (written && saved_) saved_();
  return written;
}

bool Preferences::WriteFile() {
  const std::string prefix = "Preferences file " + file_.string() + ": not saved, ";
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Warn(prefix + "cannot make the folder (" + error.message() + ")");
    return false;
  }

  if (values_.empty()) {
    // Nothing stored reads the same as no file, which an empty file would not.
    if (::unlink(file_.c_str()) != 0 && errno != ENOENT) {
      Warn(prefix + "cannot remove the old file (" + ErrorText(errno) + ")");
      return false;
    }
    if (!SyncFolder(folder)) {
      Warn(prefix + "the folder could not be synced (" + ErrorText(errno) + ")");
      return false;
    }
    RemoveStaleTemporaries();
    return true;
  }
  std::string text;
  for (const auto& [key, value] : values_) {
    const int* number = std::get_if<int>(&value);
    text +=
        key + '=' + (number ? std::to_string(*number) : QuotedText(std::get<std::string>(value)));
    text += '\n';
  }

  const LockedTemporary temporary = MakeLockedTemporary(file_);
  const int fd = temporary.fd;
  const char* tempPath = temporary.path.c_str();
  if (fd < 0) {
    Warn(prefix + "cannot make a temporary file (" + ErrorText(errno) + ")");
    return false;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int writeError = errno;
  // Renamed while still open: the lock keeps another game's cleanup off the file until then.
  const bool replaced = written && ::rename(tempPath, file_.c_str()) == 0;
  if (written && !replaced) writeError = errno;
  ::close(fd);
  if (!replaced) {
    ::unlink(tempPath);
    Warn(prefix + (written ? "cannot replace the file (" : "cannot write (") +
         ErrorText(writeError) + ")");
    return false;
  }
  if (!SyncFolder(folder)) {
    Warn(prefix + "written but the folder could not be synced (" + ErrorText(errno) + ")");
    return false;
  }
  RemoveStaleTemporaries();
  return true;
}

void Preferences::RemoveStaleTemporaries() {
  if (file_.empty()) return;
  const std::string problem = tl::RemoveStaleTemporaries(file_);
  if (problem.empty() || cleanupWarned_) return;
  cleanupWarned_ = true;
  Warn("Preferences: cannot remove the temporary file an interrupted save left: " + problem);
}

std::filesystem::path DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "tidelands";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".local" / "share" / "tidelands";
}

}  // namespace tl
