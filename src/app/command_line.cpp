#include "app/command_line.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "app/author_commands.h"
#include "app/check_command.h"
#include "app/code_command.h"
#include "app/daily_command.h"
#include "app/eval_command.h"
#include "app/game_command.h"
#include "app/generate_command.h"
#include "app/hint_command.h"
#include "app/play_command.h"
#include "app/screenshot_command.h"
#include "app/solve_command.h"
#include "app/usage_text.h"
#include "engine/message_text.h"

namespace tl {

namespace {

// Prints the usage `help` and what follows it ask for: the program's, or one command's.
int PrintHelp(std::span<const std::string> args, std::ostream& out) {
  if (args.empty() || AsksForHelp(args.first(1))) {
    out << ProgramUsage();
    return 0;
  }
  const std::optional<std::string> usage = CommandUsage(args[0]);
  if (!usage) throw UsageError("no help for " + Quoted(args[0]) + ", which is no command");
  out << *usage;
  return 0;
}

std::string CommandList() {
  std::string list;
  for (std::string_view name : CommandNames())
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

int Dispatch(std::span<const std::string> args, std::istream& in, std::ostream& out,
             std::ostream& err) {
  if (!args.empty() && (args[0] == "help" || args[0] == "-h"))
    return PrintHelp(args.subspan(1), out);
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    if (AsksForHelp(args)) return PrintHelp({}, out);
    return RunGame(args, out, err);
  }
  const std::string& command = args[0];
  if (AsksForHelp(args.subspan(1)))
    if (const std::optional<std::string> usage = CommandUsage(command)) {
      out << *usage;
      return 0;
    }
  if (command == "author") return RunAuthor(args.subspan(1), out);
  if (command == "eval") return RunEval(args.subspan(1), in, out);
  if (command == "screenshot") return RunScreenshot(args.subspan(1), out, err);
  if (command == "play") return RunPlay(args.subspan(1), out, err);
  if (command == "solve") return RunSolve(args.subspan(1), out);
  if (command == "hint") return RunHint(args.subspan(1), out);
  if (command == "code") return RunCode(args.subspan(1), in, out);
  if (command == "check") return RunCheck(args.subspan(1), out);
  if (command == "generate") return RunGenerate(args.subspan(1), out);
  if (command == "daily") return RunDaily(args.subspan(1), out, err);
  throw UsageError("unknown command " + Quoted(command) + " (try: " + CommandList() + ")");
}

}  // namespace

int RunCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    return Dispatch(args, in, out, err);
  } catch (const UsageError& error) {
    err << "tidelands: " << OneLine(error.what()) << '\n';
    return 2;
  } catch (const std::exception& error) {
    err << "tidelands: " << OneLine(error.what()) << '\n';
    return 1;
  }
}

}  // namespace tl
