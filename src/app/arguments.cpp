/*
 * Sorts a command line into switches and options with values, then answers typed questions about
 * them. The constructor does all the sorting and throws UsageError at the first argument it can't
 * place, so the getters only search what was stored. They throw in turn when a value is missing
 * but required, or is not of the form asked for. Numbers pass through ParseInteger, which leans on
 * IsDecimalNumber for the spelling.
 */
#include "app/arguments.h"

#include "engine/message_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tl {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Arguments::Arguments(std::span<const std::string> args, std::vector<std::string> valueOptions,
                     std::vector<std::string> switches) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A bare "--" is refused like any plain word.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      throw UsageError("unexpected argument " + Quoted(arg));
    }
    const std::string name = arg.substr(2);
    // Looks at what earlier turns of the loop stored, so a repeat is refused for switches and
    // valued options alike.
    if (Has(name) || Value(name)) throw UsageError("--" + MessageValue(name) + " given twice");
    if (Contains(switches, name)) {
      switches_.push_back(name);
    } else if (Contains(valueOptions, name)) {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value");
      // The next argument is taken as it stands and skipped by the loop, even if it starts with
      // two dashes.
      values_.emplace_back(name, args[++i]);
    } else {
      throw UsageError("unknown option " + Quoted(arg));
    }
  }
}

std::optional<std::string> Arguments::Value(const std::string& name) const {
  for (const auto& [key, value] : values_)
    if (key == name) return value;
  return std::nullopt;
}

std::string Arguments::Required(const std::string& name) const {
  auto value = Value(name);
  if (!value) throw UsageError("--" + name + " is required");
  return *value;
}

// An absent option gives nullopt, while a present but malformed or out-of-range one throws; both
// bounds are allowed values.
std::optional<int> Arguments::Integer(const std::string& name, int low, int high) const {
  auto value = Value(name);
  if (!value) return std::nullopt;
  return ParseInteger(*value, low, high, "--" + name);
}

std::optional<std::filesystem::path> Arguments::Path(const std::string& name) const {
  auto value = Value(name);
  if (!value) return std::nullopt;
  if (value->empty()) throw UsageError("--" + name + " must name a path, not be empty");
  return std::filesystem::path(*value);
}

// The fallback is returned without being checked against the choices.
std::string Arguments::Choice(const std::string& name, const std::vector<std::string>& choices,
                              const std::string& fallback) const {
  auto value = Value(name);
  if (!value) return fallback;
  if (!Contains(choices, *value)) {
    std::string list;
    for (const auto& choice : choices) list += (list.empty() ? "" : ", ") + choice;
    throw UsageError("--" + name + " must be one of " + list + ", not " + Quoted(*value));
  }
  return *value;
}

bool Arguments::Has(const std::string& name) const {
  return Contains(switches_, name);
}

int ParseInteger(const std::string& text, int low, int high, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Reading stops at the first character that doesn't fit, so "12x" would yield 12 without the
  // check that the end was reached. A number too large for int fails here too, through the error
  // code.
  if (!IsDecimalNumber(text, false) || ec != std::errc() || ptr != end) {
    throw UsageError(what + " must be a whole number, not " + Quoted(text));
  }
  if (value < low || value > high) {
    throw UsageError(what + " must be between " + std::to_string(low) + " and " +
                     std::to_string(high) + ", not " + MessageValue(text));
  }
  return value;
}

// Accepts one optional leading minus and, if `fraction` is set, at most one point with digits on
// both sides. So "-1.5" and "12" pass, while "+3", ".5", "5." and a lone "-" do not.
bool IsDecimalNumber(const std::string& text, bool fraction) {
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string_view number(text);
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  const size_t point = number.find('.');
  if (point == std::string_view::npos) return digits(number);
  // Only the first point splits the text, so "1.2.3" fails because its tail "2.3" is not all
  // digits.
  return fraction && digits(number.substr(0, point)) && digits(number.substr(point + 1));
}

}  // namespace tl
