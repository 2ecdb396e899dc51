#pragma once

#include <optional>
#include <string>

#include "app/arguments.h"
#include "rules/level.h"

namespace tl {

// The level a command was asked to work on: a stored level by `--level N` or any level by
// `--code C`.
struct LevelChoice {
  rules::Level level;
  // The stored level's index, for `--level`.
  std::optional<int> index;
  // How the command's output names the level: "level 10" or "code 1Ab…".
  std::string label;
};

// The level given by exactly one of `--level N` (0 to 49) and `--code C`; a UsageError for
// neither, both, a level number out of range or a code that is no playable level
// ("bad level code: its check does not match, ...").
LevelChoice ChooseLevel(const Arguments& flags, const std::string& command);

// The level a level code holds; a UsageError saying what is wrong with a bad one.
rules::Level LevelOfCode(const std::string& code);

}  // namespace tl
