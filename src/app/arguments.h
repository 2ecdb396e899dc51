#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tl {

// A command line that cannot be acted on; its message is the one line printed on stderr.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The flags of one command: `--name value` options and `--name` switches, each known in advance.
// Anything else, a repeated flag or a missing value is a UsageError.
class Arguments {
 public:
  // Reads `args` against the allowed value options and switches.
  Arguments(std::span<const std::string> args, std::vector<std::string> valueOptions,
            std::vector<std::string> switches);

  // The value given to `--name`, if any.
  std::optional<std::string> Value(const std::string& name) const;
  // The value given to `--name`; a UsageError when it is missing.
  std::string Required(const std::string& name) const;
  // The integer given to `--name` within [low, high], or nothing when the flag is absent.
  std::optional<int> Integer(const std::string& name, int low, int high) const;
  // The folder or file named by `--name`, or nothing when the flag is absent; a UsageError when
  // the value is empty.
  std::optional<std::filesystem::path> Path(const std::string& name) const;
  // The value of `--name`, which must be one of `choices`; `fallback` when absent.
  std::string Choice(const std::string& name, const std::vector<std::string>& choices,
                     const std::string& fallback) const;
  // True when the switch `--name` was given.
  bool Has(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> switches_;
};

// Parses a whole decimal integer within [low, high]; a UsageError naming `what` otherwise.
int ParseInteger(const std::string& text, int low, int high, const std::string& what);

// True when `text` is written in the one number syntax of every option: an optional minus, decimal
// digits and, where `fraction` allows it, a point followed by more digits (no sign '+', exponent,
// hexadecimal, blanks, infinity or NaN).
bool IsDecimalNumber(const std::string& text, bool fraction);

}  // namespace tl
