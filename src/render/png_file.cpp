/*
 * Turns an image into PNG bytes in memory, then puts those bytes on disk in one replacement.
 * WritePng runs EncodePng first and looks at the path only once that has succeeded, so a picture
 * that cannot be encoded leaves the disk untouched. Failures go through Fail, which stores one
 * sentence for a caller who gave a string.
 */
#include "render/png_file.h"

#include <string_view>
#include <vector>

#include "engine/regular_file.h"
#include "engine/save_temporaries.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace tl {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// The PNG encoder hands over its output through this callback; `context` is the vector EncodePng
// passed in, and each call adds `size` bytes at its end.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(context);
  auto* begin = static_cast<unsigned char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool EncodePng(const Image& image, std::vector<unsigned char>* bytes, std::string* error) {
  // The encoder is not told how long the buffer is, so a mismatch has to be refused before it
  // reads: a 2 by 3 picture needs exactly 24 values.
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
    return Fail(error, "There is no picture to write.");
  bytes->clear();
  if (!stbi_write_png_to_func(Append, bytes, image.width, image.height, 4, image.pixels.data(),
                              image.width * 4))
    return Fail(error, "The picture could not be encoded as PNG.");
  return true;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!EncodePng(image, &bytes, error)) return false;
  const FileLookup target = LookUpRegularFile(path);
  if (!target.problem.empty())
    return Fail(error, "Cannot write " + path + ": it " + target.problem + ".");
  const std::string problem = ReplaceRegularFile(
      target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0666);
  if (!problem.empty()) return Fail(error, "Cannot write " + path + ": " + problem + ".");
  // Temporaries that killed writes left beside the picture go once a write has succeeded.
  RemoveStaleTemporaries(target.file);
  return true;
}

}  // namespace tl
