#include "app/size_argument.h"

#include "app/arguments.h"
#include "engine/message_text.h"
#include "session/window_placement.h"

namespace tl {

glm::ivec2 ParseSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos)
    throw UsageError("--size must look like 1080x1920, not " + Quoted(text));
  return {ParseInteger(text.substr(0, x), kSmallestSide, kLargestSide, "--size width"),
          ParseInteger(text.substr(x + 1), kSmallestSide, kLargestSide, "--size height")};
}

}  // namespace tl
