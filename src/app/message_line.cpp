/*
 * Builds a warning callback that holds `err` by pointer, so the stream must outlive it.
 */
#include "app/message_line.h"

#include <string>

namespace tl {

WarningCallback WarningLines(std::ostream* err) {
  return [err](const std::string& line) {
    if (err) *err << "tidelands: warning: " << OneLine(line) << '\n';
  };
}

}  // namespace tl
