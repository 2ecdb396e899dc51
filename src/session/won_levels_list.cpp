#include "session/won_levels_list.h"

#include <charconv>

#include "session/level_table.h"

namespace tl {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The number the digits `digits` write, when it names a level.
void TakeLevel(std::string_view digits, WonLevelsList& list) {
  int level = -1;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (error == std::errc() && stop == digits.data() + digits.size() && level >= 0 &&
      level < kLevelCount)
    list.levels.insert(level);
  else
    list.exact = false;
}

// Every whole number of `part`, which is not one blank-framed number alone.
void TakeNumbersWithin(std::string_view part, WonLevelsList& list) {
  list.exact = false;
  for (size_t i = 0; i < part.size();) {
    if (!IsDigit(part[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < part.size() && IsDigit(part[end])) ++end;
    const bool signedOrFraction = (i > 0 && (part[i - 1] == '-' || part[i - 1] == '.')) ||
                                  (end < part.size() && part[end] == '.');
    if (!signedOrFraction) TakeLevel(part.substr(i, end - i), list);
    i = end;
  }
}

}  // namespace

WonLevelsList ReadWonLevelsList(std::string_view text) {
  WonLevelsList list;
  // The game writes nothing for no win at all.
  if (text.find_first_not_of(" \t") == std::string_view::npos) return list;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    std::string_view part =
        text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
    bool digits = !part.empty();
    for (char c : part) digits = digits && IsDigit(c);
    if (digits)
      TakeLevel(part, list);
    else
      TakeNumbersWithin(part, list);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

}  // namespace tl
