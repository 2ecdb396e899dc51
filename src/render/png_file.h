#pragma once

#include <string>

#include "render/image.h"

namespace tl {

// Writes `image` as a PNG file at `path` atomically: into a temporary file beside it, flushed to
// disk, then renamed over `path`, so a failure never leaves a partial file. Returns false and
// sets `error` (when given) to one readable sentence on failure.
bool WritePng(const Image& image, const std::string& path, std::string* error);

}  // namespace tl
