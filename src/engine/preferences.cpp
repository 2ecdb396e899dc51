#include "engine/preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/regular_file.h"
#include "engine/save_temporaries.h"

namespace tl {
namespace {

std::string ErrorText(int error) {
  return std::system_category().message(error);
}

// Holds an exclusive lock on a folder while it lives, so games sharing the folder save in turn.
// A save holds it for a moment only; one held for seconds is another program's, and the save
// gives up rather than hang the game.
class FolderLock {
 public:
  // The lock is on the folder because a save replaces the file: a lock on the file itself would
  // stay with the old one. O_CLOEXEC keeps a program started meanwhile from inheriting the
  // descriptor, and the lock with it.
  explicit FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      problem = "cannot open the folder to lock it (" + ErrorText(errno) + ")";
      return;
    }
    for (int attempt = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++attempt) {
      // EWOULDBLOCK means another holder and EINTR a signal; both count as a failed attempt and
      // are tried again.
      if (errno != EWOULDBLOCK && errno != EINTR) {
        // A folder that takes no locks is saved to without one.
        if (errno == ENOLCK || errno == EINVAL || errno == ENOTSUP) return;
        problem = "cannot lock the folder (" + ErrorText(errno) + ")";
        return;
      }
      // Gives up at the 401st failed try, after 400 pauses of 5 ms, about two seconds.
      if (attempt == kLockAttempts) {
        problem = "another program kept the folder locked";
        return;
      }
      ::usleep(kLockPauseMicroseconds);
    }
  }
  ~FolderLock() {
    // Closing the descriptor also releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Why the lock could not be taken, or "" when it is held.
  std::string problem;

 private:
  static constexpr int kLockAttempts = 400;
  static constexpr useconds_t kLockPauseMicroseconds = 5000;
  int fd_ = -1;
};

bool HasControlCharacter(std::string_view text) {
  // Without the cast, the bytes of non-ASCII characters would be negative where char is signed and
  // would count as below 0x20.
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
  // The result names the problem, and null means `text` holds the value. The size check matters
  // for a lone quote, which is both first and last character.
  if (quoted.size() < 2 || quoted.back() != '"') return "text value without its closing quote";
  text.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') return "unescaped quote in a text value";
    if (c == '\\') {
      // In "a\" the backslash is at index 2 of 4 characters, so what follows it is the closing
      // quote and not an escaped one.
      if (i + 2 >= quoted.size()) return "text value ends in a lone backslash";
      c = quoted[++i];
      if (c != '\\' && c != '"') return "unknown escape in a text value";
    }
    text += c;
  }
  // Holds the file to the rule SetString applies, so a hand-edited file cannot bring in a text
  // that the setter would refuse.
  if (HasControlCharacter(text)) return "control character in a text value";
  return nullptr;
}

// Why a line of the file cannot be an entry, or null when it can.
const char* LineProblem(std::string_view line, std::string& key,
                        std::variant<int, std::string>& value) {
  // A file edited on Windows ends its lines in "\r\n".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Splits at the first '='. Keys cannot contain one, so a text value may.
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
    // from_chars skips no blanks and takes no '+', and the check of `stop` refuses a tail: "-7"
    // passes, while "+7", "7x" and an empty value do not.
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
  // Runs last, because loading warns through `warn_` and filters by `knownKeys_`.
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
  // A text stored under the key reads as absent here, as a number does in GetString.
  if (const int* number = std::get_if<int>(&found->second)) return *number;
  return std::nullopt;
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
  return std::nullopt;
}

std::vector<std::string> Preferences::ReplacedTexts(std::string_view key) const {
  const auto found = replacedTexts_.find(key);
  return found == replacedTexts_.end() ? std::vector<std::string>{} : found->second;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  return GetInt(key).value_or(fallback);
}

bool Preferences::SetInt(std::string_view key, int value) {
  return Store(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  // A line break inside a text would split its entry into two lines of the file.
  if (HasControlCharacter(value)) {
    Warn("Preferences: refused a text with control characters under " + std::string(key));
    return false;
  }
  return Store(key, std::string(value));
}

// A refused key leaves the store unchanged. An accepted value replaces the old one even when that
// was of the other type.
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

void Preferences::WarnOnce(std::string_view topic, const std::string& line) {
  if (topicsWarned_.emplace(topic).second) Warn(line);
}

void Preferences::Load() {
  const std::string prefix = "Preferences file " + file_.string() + ": ";
  const BoundedRead read = ReadRegularFile(file_, kMaxPreferencesBytes);
  // No file is the normal state before the first save, so it gives no warning.
  if (read.outcome == BoundedRead::Outcome::Missing) return;
  if (read.outcome == BoundedRead::Outcome::Refused) {
    // WriteLocked compares against this, so a save that meets the same refusal stays silent.
    refusalWarned_ = read.problem;
    Warn(prefix + read.problem + "; ignored and left as it is, so progress is not saved");
    return;
  }
  // Save removes the file when the store is empty, so an empty one did not come from a finished
  // save.
  if (read.text.empty()) {
    Warn(prefix + "is empty; ignored");
    return;
  }
  if (const std::string problem = Parse(read.text); !problem.empty()) Warn(prefix + problem);
}

std::string Preferences::Parse(std::string_view text) {
  std::string_view rest = text;
  if (rest.empty()) return "";
  if (rest.back() == '\n') rest.remove_suffix(1);
  int lineNumber = 0;
  int badLines = 0;
  std::string firstProblem;
  std::set<std::string, std::less<>> read;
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
      if (!read.insert(key).second) {
        const Value& earlier = values_[key];
        const int* number = std::get_if<int>(&earlier);
        replacedTexts_[key].push_back(number ? std::to_string(*number)
                                             : std::get<std::string>(earlier));
      }
      values_[key] = std::move(value);
    }
    if (newline == std::string_view::npos) break;
    rest.remove_prefix(newline + 1);
  }
  if (badLines == 0) return "";
  std::string more;
  if (badLines == 2) more = " (and 1 more bad line)";
  if (badLines > 2) more = " (and " + std::to_string(badLines - 1) + " more bad lines)";
  return firstProblem + more +
         (badLines > 1 ? "; those lines are ignored" : "; the line is ignored");
}

bool Preferences::Save() {
  if (file_.empty() || holdSaves_) return true;
  bool written = WriteFile();
  // WriteFile has returned by now and its folder lock is released, so the callback runs outside
  // it.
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
    // A path the load already refused (under a regular file, too long) was warned of then.
    if (refusalWarned_.empty()) Warn(prefix + "cannot make the folder (" + error.message() + ")");
    return false;
  }
  // The lock is taken in the folder of the file the links lead to, where the file is replaced.
  const FileLookup lookup = LookUpRegularFile(file_);
  const std::filesystem::path lockFolder =
      lookup.file.parent_path().empty() ? "." : lookup.file.parent_path();
  const FolderLock lock(lockFolder);
  std::string problem = lock.problem;
  const bool written = problem.empty() && WriteLocked(problem);
  if (!problem.empty()) Warn(prefix + problem);
  if (!written) return false;
  RemoveStaleTemporaries();
  return true;
}

bool Preferences::WriteLocked(std::string& problem) {
  const BoundedRead saved = ReadRegularFile(file_, kMaxPreferencesBytes);
  if (saved.outcome == BoundedRead::Outcome::Refused) {
    // A file this store would not read is never replaced: it may hold what the player wants.
    if (saved.problem != refusalWarned_)
      problem = "the file " + saved.problem + " and is left as it is";
    refusalWarned_ = saved.problem;
    return false;
  }
  if (saved.outcome == BoundedRead::Outcome::Read && merge_) {
    Preferences onFile;
    onFile.knownKeys_ = knownKeys_;
    onFile.Parse(saved.text);
    merge_(onFile, *this);
  }
  const FileLookup target = LookUpRegularFile(file_);
  if (!target.problem.empty()) {
    problem = "the file " + target.problem;
    return false;
  }
  const std::filesystem::path folder =
      target.file.parent_path().empty() ? "." : target.file.parent_path();
  if (values_.empty()) {
    // Nothing stored reads the same as no file, which an empty file would not.
    if (target.exists && ::unlink(target.file.c_str()) != 0 && errno != ENOENT)
      problem = "cannot remove the old file (" + ErrorText(errno) + ")";
    else if (!SyncFolder(folder))
      problem = "the folder could not be synced (" + ErrorText(errno) + ")";
    return problem.empty();
  }
  std::string text;
  for (const auto& [key, value] : values_) {
    const int* number = std::get_if<int>(&value);
    text +=
        key + '=' + (number ? std::to_string(*number) : QuotedText(std::get<std::string>(value)));
    text += '\n';
  }
  if (text.size() > kMaxPreferencesBytes) {
    // A file the next load would refuse is never written: the old one stays readable.
    WarnOnce("too large", "Preferences file " + file_.string() + ": not saved, its " +
                              std::to_string(text.size()) + " bytes would be more than the " +
                              std::to_string(kMaxPreferencesBytes) + " it may hold");
    return false;
  }
  problem = ReplaceRegularFile(target, text, 0600);
  return problem.empty();
}

void Preferences::RemoveStaleTemporaries() {
  if (file_.empty()) return;
  // The `tl::` is needed because the member function of the same name hides the free one.
  const std::string problem = tl::RemoveStaleTemporaries(file_);
  // Leftover files do not make the save fail; they are warned of once for the store.
  if (problem.empty() || cleanupWarned_) return;
  cleanupWarned_ = true;
  Warn("Preferences: cannot remove the temporary file an interrupted save left: " + problem);
}

std::filesystem::path DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative path is ignored, as the XDG rules ask; it would make the folder depend on where the
  // game was started.
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "tidelands";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a result of 0 with `found` null, so both are checked. The
    // entry's strings lie in `buffer`, which is why the folder is copied into `home` while the
    // buffer lives.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  // A home of /home/u gives /home/u/.local/share/tidelands.
  return std::filesystem::path(home) / ".local" / "share" / "tidelands";
}

}  // namespace tl
