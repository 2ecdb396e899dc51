#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The commands of the program, as the first argument names them, in the order the usage lists
// them.
std::span<const std::string_view> CommandNames();

// The usage of the whole program: the window's options and every command with a line each.
std::string ProgramUsage();

// The usage of one command: its forms and each of its options with a line; nothing for a name
// that is no command.
std::optional<std::string> CommandUsage(std::string_view command);

// True when `args` (what follows the program or a command's name) ask for its usage: `--help`
// or `-h` among them.
bool AsksForHelp(std::span<const std::string> args);

}  // namespace tl
