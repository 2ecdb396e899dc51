/*
 * Feeds a stream from a file descriptor, one buffer at a time.
 */
#include "app/descriptor_input.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace tl {

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t count = 0;
  // A read interrupted by a signal before any data arrived is no failure, so it is tried again.
  do {
    count = read(descriptor_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw std::system_error(errno, std::generic_category());
  if (count == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
  return traits_type::to_int_type(*gptr());
}

}  // namespace tl
