#pragma once

#include <array>
#include <streambuf>

namespace tl {

// An input stream buffer over an open file descriptor that, unlike the standard input stream,
// reports a failing read (standard input that is a folder, say): as std::system_error.
class DescriptorInput : public std::streambuf {
 public:
  // Reads from `descriptor`, which stays open and owned by the caller.
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

 protected:
  // Refills the buffer; end of input at the end of the file, std::system_error on a read error.
  int_type underflow() override;

 private:
  int descriptor_;
  std::array<char, 65536> buffer_{};
};

}  // namespace tl
