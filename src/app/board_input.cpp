#include "app/board_input.h"

#include <cctype>
#include <exception>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "engine/message_text.h"
#include "rules/island_types.h"

namespace tl {

namespace {

// Requirement values are decimal texts; nine digits keep them within a 32-bit integer.
constexpr size_t kMaxRequirementDigits = 9;
// The longest line read: 73 codes of two letters with generous padding between them fit, so a
// longer line can be no board, and reading stops there rather than holding it all.
constexpr size_t kMaxLineLength = 4096;
// The most input read: a board in its longest lines with a req line needs far less, so blank
// lines without end are no board either.
constexpr size_t kMaxInputBytes = size_t{1} << 20;

// Reads the next line (without its newline) into `line`; false at the end of the input. A line
// longer than kMaxLineLength, more than kMaxInputBytes in all (`read` counts them) or a failing
// read is a UsageError.
bool ReadLine(std::streambuf& input, std::string& line, int lineNumber, size_t& read) {
  line.clear();
  try {
    for (int c = input.sbumpc(); c != std::char_traits<char>::eof(); c = input.sbumpc()) {
      if (++read > kMaxInputBytes) {
        throw UsageError("the input is longer than " + std::to_string(kMaxInputBytes) +
                         " bytes, which no board needs");
      }
      if (c == '\n') return true;
      if (line.size() == kMaxLineLength) {
        throw UsageError("line " + std::to_string(lineNumber) + " is longer than " +
                         std::to_string(kMaxLineLength) + " characters, which no board needs");
      }
      line += static_cast<char>(c);
    }
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& error) {
    throw UsageError(std::string("cannot read the board: ") + error.what());
  }
  return !line.empty();
}

std::vector<std::string> SplitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : line) {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

void CheckCode(const std::string& code, size_t position) {
  const std::string where = "cell " + std::to_string(position) + ": ";
  if (code == "0") return;
  if (code.size() > 2)
    throw UsageError(where + "code " + Quoted(code) + " is longer than two characters");
  if (rules::IslandTypeFromLetter(code[0]) == rules::IslandType::None) {
    throw UsageError(where + Quoted(code.substr(0, 1)) + " is not a type letter (one of " +
                     std::string(rules::TypeLetters()) + ")");
  }
  if (code.size() == 2 && !std::isalpha(static_cast<unsigned char>(code[1]))) {
    throw UsageError(where + "state " + Quoted(code.substr(1)) + " of code " + Quoted(code) +
                     " is not a letter");
  }
}

std::array<int32_t, rules::kTotalCount> ReadRequirements(const std::vector<std::string>& tokens,
                                                         int lineNumber) {
  const std::string where = "line " + std::to_string(lineNumber) + ": ";
  if (tokens.size() != 6) {
    throw UsageError(where + "req needs five values (village, crops, lodge, fisher, mine), got " +
                     std::to_string(tokens.size() - 1));
  }
  std::array<int32_t, rules::kTotalCount> values = {};
  for (size_t k = 0; k < values.size(); ++k) {
    const std::string& value = tokens[k + 1];
    bool digits = !value.empty() && value.size() <= kMaxRequirementDigits;
    for (char c : value) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
      throw UsageError(where + "requirement " + Quoted(value) +
                       " is not a whole number of at most " +
                       std::to_string(kMaxRequirementDigits) + " digits");
    }
    // At most nine digits: the amount fits its type.
    values[k] = static_cast<int32_t>(std::stol(value));
  }
  return values;
}

}  // namespace

BoardInput ReadBoardInput(std::istream& in) {
  BoardInput board;
  std::vector<std::string> codes;
  bool haveRequirements = false;
  std::string line;
  std::streambuf* input = in.rdbuf();
  if (!input) throw UsageError("cannot read the board: there is no input");
  size_t read = 0;
  for (int lineNumber = 1; ReadLine(*input, line, lineNumber, read); ++lineNumber) {
    const std::vector<std::string> tokens = SplitTokens(line);
    if (tokens.empty()) continue;
    if (tokens[0] == "req") {
      if (haveRequirements) {
        throw UsageError("line " + std::to_string(lineNumber) + ": a second req line");
      }
      board.requirements = ReadRequirements(tokens, lineNumber);
      haveRequirements = true;
      continue;
    }
    for (const std::string& code : tokens) {
      // Once all cells are read any further code makes the input wrong: stop reading it.
      if (codes.size() == board.cells.size())
        throw UsageError("expected 73 cell codes, got 74 or more");
      CheckCode(code, codes.size());
      codes.push_back(code);
    }
  }
  if (codes.size() != board.cells.size()) {
    throw UsageError("expected 73 cell codes, got " + std::to_string(codes.size()));
  }
  for (size_t i = 0; i < codes.size(); ++i) board.cells[i] = codes[i];
  return board;
}

}  // namespace tl
