#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/message_text.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

TEST(OptionSyntax, EveryNumberOptionRefusesWhatIsNotPlainDecimal) {
  const ScratchFolder scratch("tidelands-syntax");
  const std::string out = (scratch / "syntax.png").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The rest of this command line is well formed, so a refusal can only come from the time value.
  const auto shot = [&out](const std::string& time) {
    return std::vector<std::string>{"screenshot", "--level", "0", "--out", out, "--time", time};
  };
  // The first case spells out the whole message, and later ones keep just the part that tells them
  // apart. 601 is one past the upper bound of 600, and 400 nines exceed the largest double, so
  // that case also covers overflow.
  const Case cases[] = {
      {shot("0x10"), "--time must be a number of seconds from 0 to 600, not '0x10'"},
      {shot("1e1"), "not '1e1'"},
      {shot("+5"), "not '+5'"},
      {shot(" 5"), "not ' 5'"},
      {shot("5."), "not '5.'"},
      {shot(".5"), "not '.5'"},
      {shot("inf"), "not 'inf'"},
      {shot("nan"), "not 'nan'"},
      {shot("601"), "not '601'"},
      {shot(std::string(400, '9')), "--time must be a number of seconds"},
      {{"screenshot", "--level", "0x1", "--out", out}, "--level must be a whole number"},
      {{"screenshot", "--level", "+1", "--out", out}, "--level must be a whole number"},
      {{"play", "--level", "1.0", "--moves", ""}, "--level must be a whole number"},
      {{"--seed", "0x10"}, "--seed must be a whole number"},
      {{"--data-dir", ""}, "--data-dir must name a path, not be empty"},
      {{"play", "--level", "0", "--moves", "", "--data-dir", ""},
       "--data-dir must name a path, not be empty"},
      {{"screenshot", "--level", "0", "--out", out, "--data-dir", ""},
       "--data-dir must name a path, not be empty"},
  };
  for (const Case& c : cases) {
    const CommandOutcome run = RunCommand(c.args);
    EXPECT_EQ(run.status, 2) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << c.message;
    // All cases share this path, so a picture written by one would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
  }
}

TEST(OptionSyntax, ANewlineInTheMovesIsPrintedEscapedOnOneLine) {
  // The newline does not separate moves, only the semicolon does, so the first move's target is
  // the text 37, newline, x. The run stops there and 3>4 is never reported.
  const CommandOutcome run = RunCommand({"play", "--level", "0", "--moves", "path>37\nx;3>4"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "tidelands: move 1 (path>37\\nx): the target '37\\nx' is neither a board "
            "position nor a palette\n");
  EXPECT_TRUE(run.out.empty());
}

TEST(OptionSyntax, ControlCharactersAreEscapedAndTheRestKept) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, 'quoted' (1/2)", "plain text, 'quoted' (1/2)"},
      {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      // C1 controls, U+0080 to U+009F, are escaped by their code point; U+00A0 is text.
      {"\xc2\x9b"
       "31mred\xc2\x85\xc2\x80\xc2\x9f\xc2\xa0",
       "\\x9b31mred\\x85\\x80\\x9f\xc2\xa0"},
      // Bytes that are no UTF-8: stray, overlong, surrogate, past U+10FFFF, cut short.
      {"a\x9b\xff"
       "b",
       "a\\x9b\\xffb"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xe2\x82", "\\xe2\\x82"},
      {"\xe2\x82\xac \xf0\x9f\x8c\x8a", "\xe2\x82\xac \xf0\x9f\x8c\x8a"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(OneLine(text), line);
}

}  // namespace
}  // namespace tl
