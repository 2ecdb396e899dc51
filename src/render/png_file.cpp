#include "render/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(context);
  auto* begin = static_cast<unsigned char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// True when nothing stands at `path` or a regular file does (links are not followed).
bool NewOrRegular(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode);
}

}  // namespace

bool EncodePng(const Image& image, std::vector<unsigned char>* bytes, std::string* error) {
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
  const std::string notAFile =
      "Cannot write " + path + ": something other than a regular file stands there.";
  if (!NewOrRegular(path)) return Fail(error, notAFile);

  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temporary.data());
  if (fd < 0)
    return Fail(error, "Cannot write in " + folder.string() + ": " + std::strerror(errno) + ".");
  // A temporary file is private; the picture gets the usual permissions of a new file.
  mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int savedErrno = errno;
  if (close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  // Checked again just before the rename, which would replace whatever came to stand there.
  if (written && !NewOrRegular(path)) {
    unlink(temporary.c_str());
    return Fail(error, notAFile);
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    savedErrno = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return Fail(error, "Cannot write " + path + ": " + std::strerror(savedErrno) + ".");
  }
  return true;
}

}  // namespace tl
