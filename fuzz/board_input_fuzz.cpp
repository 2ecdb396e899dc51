// The board reader of `eval`: any input gives a board of 73 short codes and amounts of at most
// nine digits, or one short refusal without control characters.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/arguments.h"
#include "app/board_input.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const tl::BoardInput board = tl::ReadBoardInput(in);
    for (const std::string& code : board.cells) FUZZ_CHECK(!code.empty() && code.size() <= 2);
    for (const int32_t value : board.requirements) FUZZ_CHECK(value >= 0 && value <= 999999999);
  } catch (const tl::UsageError& error) {
    // A refusal is one short line, whatever the input held.
    const std::string message = error.what();
    FUZZ_CHECK(!message.empty() && message.size() < 400);
    for (char c : message) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }
  return 0;
}
