#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/message_text.h"
#include "engine/preferences.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kEllipsis = "\u2026";

// A value is shown whole up to about 80 characters, escaped, and cut after that with "…",
// never in the middle of a character or an escape.
TEST(MessageValue, CutsLongValuesAtWholeCharacters) {
  struct Case {
    std::string value;
    std::string shown;
  };
  const std::string eighty(kMessageValueLength, 'a');
  const std::string e = "\xc3\xa9";
  const auto repeated = [](const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  const Case cases[] = {
      {"path>37", "path>37"},
      {eighty, eighty},
      {eighty + "b", eighty + kEllipsis},
      {std::string(79, 'a') + e + "x", std::string(79, 'a') + e + kEllipsis},
      {std::string(79, 'a') + "\n" + "x", std::string(79, 'a') + "\\n" + kEllipsis},
      {"\x1b[2J", "\\x1b[2J"},
      // Bytes that are no text are shown as escapes, cut at whole escapes.
      {std::string(200, '\x81'), repeated("\\x81", 20) + kEllipsis},
      {std::string(79, 'a') + "\xff", std::string(79, 'a') + "\\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageValue(c.value), c.shown) << c.value.size();
  EXPECT_EQ(Quoted("a\tb"), "'a\\tb'");
}

// Every refusal is one line of bounded length, whatever the size of what it names.
TEST(MessageLines, HugeValuesAreCutInEveryCommandsMessage) {
  const std::string huge(1 << 20, 'w');
  const ScratchFolder scratch("tidelands-messages");
  const std::string out = (scratch / "messages.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {"play", "--level", "0", "--moves", huge + ">37"},
      {"play", "--level", "0", "--moves", "path>" + huge},
      {"play", "--level", huge},
      {"hint", "--level", "0", "--moves", "path>37;" + huge},
      {"solve", "--level", "-" + huge},
      {"screenshot", "--level", "0", "--out", out, "--size", huge},
      {"screenshot", "--level", "0", "--out", out, "--menu", huge},
      {"author", "grid", "--shape", huge, "--width", "2", "--height", "2"},
      {"author", huge},
      {huge},
      {"--" + huge},
  };
  for (const auto& args : cases) {
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args[0];
    EXPECT_LT(run.err.size(), 400u) << args[0] << ": " << run.err.substr(0, 400);
    EXPECT_THAT(run.err, HasSubstr(kEllipsis)) << args[0];
  }
}

// A data folder of a hostile name and a long bad move saved there give one warning line each,
// escaped and bounded.
TEST(MessageLines, WarningsAboutSavedDataAreEscapedAndBounded) {
  const ScratchFolder scratch("tidelands-hostile");
  const fs::path folder = scratch / "tidelands messages\n\x1b[31mred";
  fs::create_directories(folder);
  const std::string badMove(500000, '9');
  std::ofstream(folder / kPreferencesFileName, std::ios::binary)
      << "levelNb=1\nresumeLevel=1\nresumeMoves=\"" << badMove << ">37\"\nnot a line\n";
  const CommandOutcome run =
      RunCommand({"play", "--level", "1", "--moves", "", "--data-dir", folder.string()});
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 400);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err.substr(0, 400);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  EXPECT_THAT(run.err, HasSubstr("tidelands messages\\n\\x1b[31mred"));
  EXPECT_THAT(run.err, HasSubstr("no longer replay"));
  EXPECT_LT(run.err.size(), 800u) << run.err.substr(0, 800);
}

// The line that names the written picture shows its path escaped.
TEST(MessageLines, TheWrittenPictureIsNamedOnOneLine) {
  const ScratchFolder folder("tidelands-wrote-line");
  const fs::path picture = folder / "a\nb\x1b.png";
  const CommandOutcome run = RunCommand(
      {"screenshot", "--level", "0", "--out", picture.string(), "--size", "16x16", "--time", "0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("a\\nb\\x1b.png"));
  EXPECT_TRUE(fs::exists(picture));
}

}  // namespace
}  // namespace tl
