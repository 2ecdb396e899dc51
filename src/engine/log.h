#pragma once

#include <cstddef>
#include <deque>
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
  // Appends one line that reports a problem the game works around, prefixed "warning: ".
  void Warning(std::string_view line);

  // The kept lines, oldest first.
  const std::deque<std::string>& lines() const { return lines_; }
  // True when some kept line is exactly `line`.
  bool Contains(std::string_view line) const;
  void Clear() { lines_.clear(); }

  // Whether each new line is also written to stderr.
  void SetEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }

 private:
  size_t capacity_;
  std::deque<std::string> lines_;
  bool echo_ = false;
};

}  // namespace tl
