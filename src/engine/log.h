#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace tl {

// The game's plain diagnostic lines ("Clearing grid...", "WIN"): the last lines are kept in memory
// so tests can read them, and each line goes to stderr too when echo is on.
class DiagnosticLog {
 public:
  // Keeps at most `capacity` lines; older ones are dropped first.
  explicit DiagnosticLog(size_t capacity = 1000);

  // Appends one line.
  void Write(std::string_view line);
  // Appends one line that reports a problem the game works around, prefixed "warning: ", and
  // hands the line without the prefix to the warning sink, if one is set.
  void Warning(std::string_view line);

  // The kept lines, oldest first.
  const std::deque<std::string>& lines() const { return lines_; }
  // True when some kept line is exactly `line`.
  bool Contains(std::string_view line) const;
  void Clear() { lines_.clear(); }

  // Whether each new line is also written to stderr.
  void SetEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  // Where each warning goes besides the kept lines (the player's standard error); empty for none.
  void SetWarningSink(std::function<void(const std::string&)> sink) {
    warningSink_ = std::move(sink);
  }

 private:
  size_t capacity_;
  std::deque<std::string> lines_;
  bool echo_ = false;
  std::function<void(const std::string&)> warningSink_;
};

}  // namespace tl
