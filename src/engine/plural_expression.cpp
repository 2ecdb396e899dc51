#include "engine/plural_expression.h"

#include <cctype>
#include <vector>

namespace tl {

// One operator or operand of the tree; `op` is 'n', '#' (a number) or the operator's first
// character (with '<' '>' '=' '!' '&' '|' '?' and 'l' for <=, 'g' for >=, 'e' for ==, 'u' for !=,
// 'a' for &&, 'o' for ||).
struct PluralExpression::Node {
  char op = '#';
  uint64_t value = 0;
  std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralExpression::Node>;

// Deep enough for every language's rule, shallow enough that a hostile header cannot exhaust the
// stack.
constexpr int kDeepest = 64;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  NodePtr Whole(std::string& why) {
    NodePtr root = Conditional(0);
    Skip();
    if (root && at_ != text_.size()) root = Fail("unexpected text after the expression");
    if (!root) why = why_;
    return root;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the start of "<=", nor "!" of "!=", nor "=" alone.
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!"))
      return false;
    at_ += token.size();
    return true;
  }
  NodePtr Fail(const char* what) {
    if (why_.empty()) why_ = std::string(what) + " at character " + std::to_string(at_ + 1);
    return nullptr;
  }
  static NodePtr Make(char op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
    auto node = std::make_shared<PluralExpression::Node>();
    node->op = op;
    node->a = std::move(a);
    node->b = std::move(b);
    node->c = std::move(c);
    return node;
  }

  NodePtr Conditional(int depth) {
    if (depth > kDeepest) return Fail("the expression nests too deeply");
    NodePtr test = Binary(0, depth);
    if (!test || !Take("?")) return test;
    NodePtr yes = Conditional(depth + 1);
    if (!yes) return nullptr;
    if (!Take(":")) return Fail("a ':' is missing");
    NodePtr no = Conditional(depth + 1);
    if (!no) return nullptr;
    return Make('?', test, yes, no);
  }

  // Binary operators by precedence, lowest first.
  NodePtr Binary(int level, int depth) {
    static const std::vector<std::vector<std::pair<std::string_view, char>>> kLevels = {
        {{"||", 'o'}},
        {{"&&", 'a'}},
        {{"==", 'e'}, {"!=", 'u'}},
        {{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}},
        {{"+", '+'}, {"-", '-'}},
        {{"*", '*'}, {"/", '/'}, {"%", '%'}},
    };
    if (level == static_cast<int>(kLevels.size())) return Unary(depth);
    NodePtr left = Binary(level + 1, depth);
    while (left) {
      char found = 0;
      for (const auto& [token, op] : kLevels[level])
        if (Take(token)) {
          found = op;
          break;
        }
      if (!found) break;
      NodePtr right = Binary(level + 1, depth);
      if (!right) return nullptr;
      left = Make(found, left, right);
    }
    return left;
  }

  NodePtr Unary(int depth) {
    if (depth > kDeepest) return Fail("the expression nests too deeply");
    if (Take("!")) {
      NodePtr inner = Unary(depth + 1);
      return inner ? Make('!', inner) : nullptr;
    }
    if (Take("(")) {
      NodePtr inner = Conditional(depth + 1);
      if (!inner) return nullptr;
      if (!Take(")")) return Fail("a ')' is missing");
      return inner;
    }
    Skip();
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      return Make('n', nullptr);
    }
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      uint64_t value = 0;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        if (value > 100000000) return Fail("a number is too large");
        value = value * 10 + static_cast<uint64_t>(text_[at_++] - '0');
      }
      auto node = std::make_shared<PluralExpression::Node>();
      node->value = value;
      return node;
    }
    return Fail("a number, 'n' or '(' is missing");
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string why_;
};

uint64_t Value(const PluralExpression::Node& node, uint64_t n) {
  auto a = [&] { return Value(*node.a, n); };
  auto b = [&] { return Value(*node.b, n); };
  switch (node.op) {
    case 'n':
      return n;
    case '#':
      return node.value;
    case '!':
      return !a();
    case '?':
      return a() ? b() : Value(*node.c, n);
    case 'o':
      return a() || b();
    case 'a':
      return a() && b();
    case 'e':
      return a() == b();
    case 'u':
      return a() != b();
    case 'l':
      return a() <= b();
    case 'g':
      return a() >= b();
    case '<':
      return a() < b();
    case '>':
      return a() > b();
    case '+':
      return a() + b();
    case '-':
      return a() - b();
    case '*':
      return a() * b();
    case '/': {
      const uint64_t d = b();
      return d ? a() / d : 0;
    }
    case '%': {
      const uint64_t d = b();
      return d ? a() % d : 0;
    }
  }
  return 0;
}

// The text after `key=` up to the next ';' (or the line's end) in `header`.
std::optional<std::string_view> Field(std::string_view header, std::string_view key) {
  size_t at = header.find(key);
  while (at != std::string_view::npos) {
    size_t after = at + key.size();
    while (after < header.size() && header[after] == ' ') ++after;
    if (after < header.size() && header[after] == '=') {
      const size_t end = header.find_first_of(";\n", after + 1);
      return header.substr(after + 1, end == std::string_view::npos ? end : end - after - 1);
    }
    at = header.find(key, at + 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluralExpression> PluralExpression::Parse(std::string_view text, std::string& why) {
  Parser parser(text);
  NodePtr root = parser.Whole(why);
  if (!root) return std::nullopt;
  PluralExpression expression;
  expression.root_ = std::move(root);
  return expression;
}

uint64_t PluralExpression::Evaluate(uint64_t n) const {
  return root_ ? Value(*root_, n) : 0;
}

bool ReadPluralForms(std::string_view header, int& count, std::string& expression,
                     std::string& why) {
  const size_t line = header.find("Plural-Forms:");
  if (line == std::string_view::npos) {
    why = "the catalog has no Plural-Forms header";
    return false;
  }
  const std::string_view forms = header.substr(line);
  const std::optional<std::string_view> number = Field(forms, "nplurals");
  const std::optional<std::string_view> rule = Field(forms, "plural");
  if (!number || !rule) {
    why = "the Plural-Forms header lacks nplurals or plural";
    return false;
  }
  count = 0;
  for (char c : *number) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c)) || count > 10) {
      why = "the Plural-Forms header's nplurals is no small number";
      return false;
    }
    count = count * 10 + (c - '0');
  }
  if (count < 1) {
    why = "the Plural-Forms header's nplurals is no small number";
    return false;
  }
  expression = std::string(*rule);
  return true;
}

}  // namespace tl
