#include "app/board_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <system_error>

#include "app/arguments.h"

namespace tl {
namespace {

// 73 codes: `special` at the front, sea for the rest.
std::string Board(const std::string& special, int specialCount, const std::string& separator) {
  std::string text = special;
  // `special` must hold exactly `specialCount` codes and no trailing separator. Only a board with
  // no special codes starts without a separator: ("C", 1) gives C and 72 zeros, while ("", 4)
  // begins with the separator and adds 69 zeros.
  for (int i = specialCount; i < 73; ++i) text += (i == 0 ? "" : separator) + std::string("0");
  return text;
}

BoardInput Read(const std::string& text) {
  std::istringstream in(text);
  return ReadBoardInput(in);
}

TEST(BoardInput, ReadsCodesAcrossLinesAndSeparators) {
  const std::string text = "C, PS WL\n  Pl,\t" + Board("", 4, ",") + "\nreq 0,3,0,0,12\n";
  BoardInput board = Read(text);
  EXPECT_EQ(board.cells[0], "C");
  EXPECT_EQ(board.cells[1], "PS");
  EXPECT_EQ(board.cells[2], "WL");
  EXPECT_EQ(board.cells[3], "Pl");
  EXPECT_EQ(board.cells[72], "0");
  EXPECT_EQ(board.requirements, (std::array<int32_t, 5>{0, 3, 0, 0, 12}));
}

TEST(BoardInput, RequirementsDefaultToNone) {
  BoardInput board = Read("req 1 2 3 4 5\n" + Board("C", 1, " "));
  EXPECT_EQ(board.requirements[4], 5);
  EXPECT_EQ(Read(Board("C", 1, " ")).requirements, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
}

TEST(BoardInput, RejectsBadInputWithAMessage) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Cells are numbered from 0 and lines from 1 in these messages. Each text has one thing wrong,
  // so the other checks cannot be what refuses it; the req cases, for example, carry a full board.
  const Case cases[] = {
      {Board("", 0, ",") + ",0", "expected 73 cell codes, got 74"},
      {"C", "expected 73 cell codes, got 1"},
      {"", "expected 73 cell codes, got 0"},
      {Board("X", 1, ","), "cell 0: 'X' is not a type letter"},
      {Board("p", 1, ","), "cell 0: 'p' is not a type letter"},
      {Board("0,PLS", 2, ","), "cell 1: code 'PLS' is longer than two characters"},
      {Board("P1", 1, ","), "cell 0: state '1' of code 'P1' is not a letter"},
      {Board("C", 1, ",") + "\nreq 1,2,3,4", "line 2: req needs five values"},
      {Board("C", 1, ",") + "\nreq 1,2,3,4,x", "line 2: requirement 'x' is not a whole number"},
      {Board("C", 1, ",") + "\nreq 1,2,3,4,-1", "line 2: requirement '-1' is not a whole number"},
      {Board("C", 1, ",") + "\nreq 1,2,3,4,1234567890", "requirement '1234567890'"},
      {"req 0,0,0,0,0\nreq 0,0,0,0,0\n" + Board("C", 1, ","), "line 2: a second req line"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& error) {
      // Only a part of the message has to match, which lets the ten-digit requirement case leave
      // out its line number.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what() << " / wanted: " << c.message;
    }
  }
}

// The longest line read is 4096 characters: padded layouts up to it are boards, one more is not.
TEST(BoardInput, LinesAreReadUpToTheLongestABoardCouldNeed) {
  // The 72 wide gaps take 52 characters each with their zero, so the line is 1 + 72 * 52 = 3745
  // long and still fits.
  EXPECT_EQ(Read(Board("C", 1, std::string(50, ' ') + ",")).cells[0], "C");
  EXPECT_EQ(Read(std::string(4096, ' ') + "\n" + Board("C", 1, " ")).cells[0], "C");
  try {
    // The board on the second line is good and the first holds only blanks, so length alone is the
    // reason for the refusal.
    Read(std::string(4097, ' ') + "\n" + Board("C", 1, " "));
    ADD_FAILURE() << "a line of 4097 characters was read";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "line 1 is longer than 4096 characters, which no board needs");
  }
}

// An input whose reads fail, as a folder on standard input does.
class FailingInput : public std::streambuf {
 protected:
  // The error code matters: its text is the "Input/output error" that the test below expects at
  // the end of the message.
  int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }
};

TEST(BoardInput, AFailingReadIsReportedAsSuch) {
  FailingInput buffer;
  std::istream in(&buffer);
  try {
    ReadBoardInput(in);
    ADD_FAILURE() << "a failing input was read";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "cannot read the board: Input/output error");
  }
}

}  // namespace
}  // namespace tl
