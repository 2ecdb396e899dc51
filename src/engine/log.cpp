/*
 * Keeps recent diagnostic lines in a bounded queue, with warnings taking the same path before they
 * reach the sink.
 */
#include "engine/log.h"

#include <algorithm>
#include <iostream>

namespace tl {

// At least 1, so that Write never pops from an empty queue.
DiagnosticLog::DiagnosticLog(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

void DiagnosticLog::Write(std::string_view line) {
  if (lines_.size() >= capacity_) lines_.pop_front();
  lines_.emplace_back(line);
  if (echo_) std::cerr << line << '\n';
}

void DiagnosticLog::Warning(std::string_view line) {
  Write("warning: " + std::string(line));
  if (warningSink_) warningSink_(std::string(line));
}

bool DiagnosticLog::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace tl
