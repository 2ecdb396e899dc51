#include "engine/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/json.h"
#include "engine/regular_file.h"
#include "engine/save_temporaries.h"

namespace tl {

AnalyticsEvent GameStartedEvent(int levelNb) {
  return {"game_started", {{"level", std::to_string(levelNb)}}};
}

// With (true, 120, 3) the line reads
// {"event":"game_finished","completed":true,"score":120,"level":"3"}: the score is a number, the
// level a string.
AnalyticsEvent GameFinishedEvent(bool completed, int score, int levelNb) {
  return {"game_finished",
          {{"completed", completed}, {"score", score}, {"level", std::to_string(levelNb)}}};
}

std::string ToJson(const AnalyticsEvent& event) {
  JsonWriter json;
  json.BeginObject().Key("event").String(event.name);
  for (const auto& [key, value] : event.fields) {
    json.Key(key);
    // The last branch assumes a bool, so a further type in `AnalyticsValue` needs its own branch
    // here or `std::get` throws.
    if (const auto* text = std::get_if<std::string>(&value))
      json.String(*text);
    else if (const auto* number = std::get_if<int>(&value))
      json.Int(*number);
    else
      json.Bool(std::get<bool>(value));
  }
  json.EndObject();
  return json.str();
}

namespace {

std::string ErrorText() {
  return std::system_category().message(errno);
}

// Reads `length` bytes of `fd` from `offset`; "" on success, else why it failed.
std::string ReadAt(int fd, std::string& bytes, off_t offset, size_t length) {
  bytes.assign(length, '\0');
  size_t got = 0;
  while (got < length) {
    const ssize_t n =
        ::pread(fd, bytes.data() + got, length - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorText();
    if (n == 0) return "the file was cut short while read";
    got += static_cast<size_t>(n);
  }
  return "";
}

// The newest whole lines of the open file `fd`, `size` bytes long, that fit in `keep` bytes.
std::string NewestLines(int fd, off_t size, size_t keep, std::string& problem) {
  const size_t length = std::min(static_cast<size_t>(size), keep);
  if (length == static_cast<size_t>(size)) {
    std::string all;
    problem = ReadAt(fd, all, 0, length);
    return all;
  }
  // One byte more: when it is a line break, the kept part starts with a whole line.
  std::string tail;
  problem = ReadAt(fd, tail, size - static_cast<off_t>(length) - 1, length + 1);
  const size_t newline = tail.find('\n');
  tail.erase(0, newline == std::string::npos ? tail.size() : newline + 1);
  return tail;
}

// Opens the regular file `target` names for appending (and reading its end), made when missing.
int OpenForAppend(const FileLookup& target, std::string& problem) {
  const int fd = ::open(target.file.c_str(),
                        O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  struct stat status {};
  if (fd < 0) {
    problem = ErrorText();
  } else if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, WarningCallback warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  const std::string problem = Append(ToJson(event) + '\n');
  if (problem.empty() || warned_) return;
  warned_ = true;
  if (warn_) warn_("Analytics file " + file_.string() + ": event not written (" + problem + ")");
}

std::string JsonLinesAnalytics::Append(std::string line) {
  std::error_code folderError;
  if (file_.has_parent_path())
    std::filesystem::create_directories(file_.parent_path(), folderError);
  // Only a regular file is appended to, never a pipe or a device that could hold the game up;
  // one write of the whole line on an append-only descriptor keeps lines from two sinks whole.
  const FileLookup target = LookUpRegularFile(file_);
  if (!target.problem.empty()) return target.problem;
  std::string problem;
  int fd = OpenForAppend(target, problem);
  if (fd < 0) return problem;
  struct stat status {};
  if (::fstat(fd, &status) == 0 &&
      static_cast<size_t>(status.st_size) + line.size() + 1 > kMaxAnalyticsBytes) {
    // The oldest half goes, so the file stays within its bound however long the game is played.
    const std::string kept = NewestLines(fd, status.st_size, kMaxAnalyticsBytes / 2, problem);
    ::close(fd);
    if (problem.empty()) problem = ReplaceRegularFile(target, kept, 0644);
    if (!problem.empty()) return problem;
    RemoveStaleTemporaries(file_);
    fd = OpenForAppend(target, problem);
    if (fd < 0) return problem;
  }
  // A last line without its line break (a write cut short, an edit) is ended first, so the event
  // stays a line of its own.
  std::string last;
  if (::fstat(fd, &status) == 0 && status.st_size > 0 &&
      ReadAt(fd, last, status.st_size - 1, 1).empty() && last != "\n")
    line.insert(line.begin(), '\n');
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0)
    problem = ErrorText();
  else if (static_cast<size_t>(written) != line.size())
    problem = "short write";
  if (::close(fd) != 0 && problem.empty()) problem = ErrorText();
  return problem;
}

}  // namespace tl
