#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/usage_text.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

using ::testing::HasSubstr;

// The options a usage text lists, a line each: the `--name` starting each such line.
std::set<std::string> NamedOptions(const std::string& usage) {
  std::set<std::string> names;
  std::istringstream lines(usage);
  std::smatch found;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, found, std::regex("  (--[a-z-]+)( [^ ]+)? +[a-z].*")))
      names.insert(found[1]);
  return names;
}

// Every way of asking prints the program's usage on standard output with status 0, and it
// names every command on a line of its own.
TEST(Usage, TheProgramsUsageNamesEveryCommand) {
  const std::vector<std::vector<std::string>> asks = {
      {"--help"}, {"-h"}, {"help"}, {"help", "--help"}, {"--level", "3", "--help"}};
  for (const auto& args : asks) {
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
    EXPECT_EQ(run.out, ProgramUsage()) << args[0];
  }
  const std::string usage = ProgramUsage();
  EXPECT_EQ(usage.rfind("usage: tidelands ", 0), 0u) << usage;
  ASSERT_GE(CommandNames().size(), 9u);
  for (std::string_view name : CommandNames())
    EXPECT_TRUE(std::regex_search(usage, std::regex("\n  " + std::string(name) + " +[a-z]")))
        << name;
}

// `COMMAND --help`, `COMMAND -h` and `help COMMAND` print that command's usage with status 0;
// every option it names is one the command takes, so asking for it is never "unknown option".
TEST(Usage, EachCommandsUsageNamesOptionsItTakes) {
  for (std::string_view view : CommandNames()) {
    const std::string name(view);
    if (name == "help") continue;
    SCOPED_TRACE(name);
    const CommandOutcome asked = RunCommand({name, "--help"});
    EXPECT_EQ(asked.status, 0);
    EXPECT_EQ(asked.err, "");
    EXPECT_EQ(asked.out.rfind("usage: tidelands " + name, 0), 0u) << asked.out;
    EXPECT_EQ(RunCommand({name, "-h"}).out, asked.out);
    EXPECT_EQ(RunCommand({"help", name}).out, asked.out);
    EXPECT_EQ(NamedOptions(asked.out).empty(), name == "eval") << asked.out;
    for (const std::string& option : NamedOptions(asked.out)) {
      SCOPED_TRACE(option);
      // A value option takes the next word; a switch does not. Either way the unknown option
      // after it is the one refused, proving the named one was taken.
      const std::regex valued(option + " [A-Z\"]");
      std::vector<std::string> args = {name};
      if (name == "author") args.push_back("grid");
      args.push_back(option);
      if (std::regex_search(asked.out, valued)) args.push_back("x");
      args.push_back("--no-such-option");
      const CommandOutcome run = RunCommand(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_THAT(run.err, HasSubstr("unknown option '--no-such-option'"));
    }
  }
  EXPECT_EQ(RunCommand({"help", "fly"}).status, 2);
}

// The commands whose usage names `--data-dir` refuse an empty one with the one line; the others
// take none and say it is no option of theirs.
TEST(Usage, AnEmptyDataFolderIsRefusedByTheCommandsThatTakeOne) {
  const std::vector<std::vector<std::string>> runs = {
      {"--data-dir", ""},
      {"play", "--level", "0", "--moves", "", "--data-dir", ""},
      {"screenshot", "--level", "0", "--out", "x.png", "--data-dir", ""},
      {"solve", "--level", "0", "--data-dir", ""},
      {"hint", "--level", "0", "--data-dir", ""},
      {"code", "--level", "0", "--data-dir", ""},
      {"generate", "--seed", "1", "--data-dir", ""},
      {"eval", "--data-dir", ""},
      {"daily", "--stats", "--data-dir", ""},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0]);
    const bool window = args[0] == "--data-dir";
    const std::string usage = window ? ProgramUsage() : *CommandUsage(args[0]);
    const CommandOutcome run = RunCommand(args);
    EXPECT_EQ(run.status, 2);
    if (NamedOptions(usage).contains("--data-dir"))
      EXPECT_EQ(run.err, "tidelands: --data-dir must name a path, not be empty\n");
    else
      EXPECT_EQ(run.err, "tidelands: unknown option '--data-dir'\n");
  }
  const std::set<std::string> takers = {"play", "screenshot", "daily"};
  for (std::string_view name : CommandNames())
    if (name != "help")
      EXPECT_EQ(NamedOptions(*CommandUsage(name)).contains("--data-dir"),
                takers.contains(std::string(name)))
          << name;
}

}  // namespace
}  // namespace tl
