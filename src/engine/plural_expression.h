#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

// A catalog's plural rule: the C-like expression of its Plural-Forms header (`n`, numbers,
// `! * / % + - < <= > >= == != && || ?:` and brackets), parsed once and evaluated per count.
class PluralExpression {
 public:
  struct Node;

  // Parses `text` (e.g. "n != 1"); nullopt with `why` set when it is no such expression.
  static std::optional<PluralExpression> Parse(std::string_view text, std::string& why);

  // The expression's value for the count `n` (a division by zero gives 0).
  uint64_t Evaluate(uint64_t n) const;

 private:
  std::shared_ptr<const Node> root_;
};

// The `nplurals` and `plural` parts of a Plural-Forms header; false with `why` set when absent
// or malformed.
bool ReadPluralForms(std::string_view header, int& count, std::string& expression,
                     std::string& why);

}  // namespace tl
