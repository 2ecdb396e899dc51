#include "app/level_choice.h"

#include "rules/level_code.h"
#include "session/level_table.h"

namespace tl {

rules::Level LevelOfCode(const std::string& code) {
  rules::LevelCodeReading read = rules::ReadLevelCode(code);
  if (!read.level) throw UsageError("bad level code: " + read.reason);
  return std::move(*read.level);
}

LevelChoice ChooseLevel(const Arguments& flags, const std::string& command) {
  const std::optional<int> index = flags.Integer("level", 0, kLevelCount - 1);
  const std::optional<std::string> code = flags.Value("code");
  if (index.has_value() == code.has_value())
    throw UsageError(command + " needs either --level N (0 to " + std::to_string(kLevelCount - 1) +
                     ") or --code C");
  if (index) return {StoredLevel(*index), index, "level " + std::to_string(*index)};
  rules::Level level = LevelOfCode(*code);
  // A code given in groups is named by its bare code.
  std::string label = "code " + level.origin.code;
  return {std::move(level), std::nullopt, std::move(label)};
}

}  // namespace tl
