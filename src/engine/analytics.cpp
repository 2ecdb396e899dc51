/*
 * Turns game events into JSON and appends them to a file, one line per event. The two event makers
 * fill a name and ordered fields, `ToJson` writes them out, and `Send` opens, checks, writes and
 * closes the file on each call. Failures never reach the caller: they end as text in `problem`, of
 * which only the first is passed to the warning callback.
 */
#include "engine/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/json.h"
#include "engine/regular_file.h"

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

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, WarningCallback warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  const std::string line = ToJson(event) + '\n';
  std::string problem;
  std::error_code folderError;
  if (file_.has_parent_path())
    std::filesystem::create_directories(file_.parent_path(), folderError);
  // Only a regular file is appended to, never a pipe or a device that could hold the game up;
  // one write of the whole line on an append-only descriptor keeps lines from two sinks whole.
  const FileLookup target = LookUpRegularFile(file_);
  // `O_NONBLOCK` keeps the open from waiting on a pipe, and `O_NOFOLLOW` refuses a link that
  // appears at the path after the look-up. The `fstat` below then checks the file really opened,
  // not the one looked up earlier.
  const int fd =
      target.problem.empty()
          ? ::open(target.file.c_str(),
                   O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644)
          : -1;
  struct stat status {};
  if (!target.problem.empty()) {
    problem = target.problem;
  } else if (fd < 0) {
    problem = std::system_category().message(errno);
  } else if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "not a regular file";
    ::close(fd);
  } else {
    ssize_t written;
    // Only a call interrupted before writing anything is repeated; repeating after a partial write
    // would duplicate text.
    do {
      written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0)
      problem = std::system_category().message(errno);
    else if (static_cast<size_t>(written) != line.size())
      problem = "short write";
    if (::close(fd) != 0 && problem.empty()) problem = std::system_category().message(errno);
  }
  if (problem.empty() || warned_) return;
  warned_ = true;
  if (warn_) warn_("Analytics file " + file_.string() + ": event not written (" + problem + ")");
}

}  // namespace tl
