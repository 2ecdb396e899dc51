#pragma once

#include <string>
#include <vector>

#include "render/image.h"

namespace tl {

// Encodes `image` as the bytes of a PNG file into `bytes`. Returns false and sets `error` (when
// given) to one readable sentence when there is no picture or it cannot be encoded.
bool EncodePng(const Image& image, std::vector<unsigned char>* bytes, std::string* error);

// Writes `image` as a PNG file at `path` atomically: into a temporary file beside it, flushed to
// disk, then renamed over the file, so a failure never leaves a partial file. Links are followed;
// only a new path or a regular file is written, and a replaced one keeps its permission bits:
// anything else standing there (a folder, pipe or device) is left as it is and the write fails.
// A successful write removes the temporaries killed writes left there. Returns false and sets
// `error` (when given) to one readable sentence on failure.
bool WritePng(const Image& image, const std::string& path, std::string* error);

}  // namespace tl
