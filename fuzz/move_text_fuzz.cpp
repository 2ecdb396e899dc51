// The move text of `play --moves` and the saved list: any text reads as moves or one reason, and
// moves read back from their own text as the same moves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "session/move_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<std::vector<tl::rules::Move>> moves = tl::ReadMoves(text, why);
  if (!moves) {
    // The reason quotes the input cut short, so it stays short however long the move.
    FUZZ_CHECK(!why.empty() && why.size() < 600);
    return 0;
  }
  std::string again;
  const std::optional<std::vector<tl::rules::Move>> reread =
      tl::ReadMoves(tl::rules::MovesText(*moves), again);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(reread->size() == moves->size());
  for (size_t i = 0; i < moves->size(); ++i) {
    FUZZ_CHECK((*reread)[i].from == (*moves)[i].from);
    FUZZ_CHECK((*reread)[i].palette == (*moves)[i].palette);
    FUZZ_CHECK((*reread)[i].to == (*moves)[i].to);
    FUZZ_CHECK((*reread)[i].action == (*moves)[i].action);
  }
  return 0;
}
