#pragma once

#include <string>

#include <glm/glm.hpp>

namespace tl {

// The size a `--size WxH` argument names, each side 16 to 8192; a UsageError for any other text.
glm::ivec2 ParseSize(const std::string& text);

}  // namespace tl
