// The level code reader: any text is a playable level or one reason, and the code of a level read
// reads back as the same board.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "rules/level_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tl::rules::LevelCodeReading reading = tl::rules::ReadLevelCode(text);
  if (!reading.level) {
    FUZZ_CHECK(reading.problem != tl::rules::LevelCodeProblem::None);
    FUZZ_CHECK(!reading.reason.empty());
    return 0;
  }
  FUZZ_CHECK(reading.problem == tl::rules::LevelCodeProblem::None);
  FUZZ_CHECK(!tl::rules::UnplayableReason(*reading.level).has_value());
  const tl::rules::LevelCodeReading again =
      tl::rules::ReadLevelCode(tl::rules::LevelCode(*reading.level));
  FUZZ_CHECK(again.level.has_value());
  FUZZ_CHECK(again.level->SameBoard(*reading.level));
  return 0;
}
