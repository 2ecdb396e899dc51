#include "app/usage_text.h"

#include <algorithm>
#include <cctype>

namespace tl {
namespace {

// One option as a usage lists it: how it is written and what it does.
struct OptionLine {
  std::string_view flag;
  std::string_view meaning;
};

// What a command's usage shows: its name, its line in the program's usage, its forms and options.
struct CommandHelp {
  std::string_view name;
  std::string_view summary;
  std::vector<std::string_view> forms;
  std::vector<OptionLine> options;
};

constexpr OptionLine kLevel = {"--level N", "a stored level, by its index 0 to 49"};
constexpr OptionLine kCode = {"--code C", "the level a code holds"};
constexpr OptionLine kJson = {"--json", "print JSON"};

// The window's own options, shown by the program's usage.
const std::vector<OptionLine>& WindowOptions() {
  static const std::vector<OptionLine> kOptions = {
      kLevel,
      kCode,
      {"--data-dir DIR", "the folder of the saved data"},
      {"--seed S", "draw the random numbers from S (0 to 2147483647), not the clock"},
      {"--mute", "silence this run"},
      {"--fullscreen", "start in fullscreen"},
      {"--size WxH", "the window's size (16 to 8192 a side); kept between runs, with fullscreen"},
      {"--lang CODE",
       "show the game in a language this run: en, de, fr, es, pt_BR, it, pl, ru, uk, ja"},
  };
  return kOptions;
}

const std::vector<CommandHelp>& Commands() {
  static const std::vector<CommandHelp> kCommands = {
      {"play",
       "play moves headless, print the outcome",
       {"tidelands play --level N | --code C --moves \"path>37;60>46\" [--data-dir DIR] [--json]"},
       {kLevel,
        kCode,
        {"--moves M", "the moves, FROM>TO separated by ';' (undo, redo, restart too)"},
        {"--data-dir DIR", "play against the saved data there, and save the outcome there"},
        kJson}},
      {"eval",
       "evaluate one board read from standard input, print JSON",
       {"tidelands eval < board.txt"},
       {}},
      {"solve",
       "find winning moves (in the play --moves form)",
       {"tidelands solve --level N | --code C | --all [--json]"},
       {kLevel, kCode, {"--all", "every stored level, a line each"}, kJson}},
      {"hint",
       "the next move toward a win after some moves",
       {"tidelands hint --level N | --code C [--moves M] [--json]"},
       {kLevel, kCode, {"--moves M", "the moves made first, in the play --moves form"}, kJson}},
      {"code",
       "a stored level's code, or the level a code holds",
       {"tidelands code --level N", "tidelands code --show C [--json]",
        "tidelands code --make [--file F]"},
       {kLevel,
        {"--show C", "print the level the code holds, in the form eval reads"},
        kJson,
        {"--make", "read a level in the form eval reads, print its code"},
        {"--file F", "read it from F, not standard input"}}},
      {"check",
       "whether a level can be won, in how many moves and how hard",
       {"tidelands check --code C [--json]"},
       {kCode, kJson}},
      {"generate",
       "new levels, proven winnable, as codes",
       {"tidelands generate --seed S [--difficulty easy|normal|hard|expert] [--count N] [--json]"},
       {{"--seed S", "the first seed, 0 to 18446744073709551615"},
        {"--difficulty D", "easy, normal (the default), hard or expert"},
        {"--count N", "make N levels (1 to 1000) from the seeds S, S+1, ..."},
        kJson}},
      {"daily",
       "a day's puzzle: its code and winning moves; or the daily statistics",
       {"tidelands daily [--date YYYY-MM-DD] [--json]",
        "tidelands daily --stats --data-dir DIR [--date YYYY-MM-DD] [--json]"},
       {{"--date D", "the day (from 2026-12-01); today's UTC date by default"},
        {"--stats", "print the statistics saved in --data-dir, the streak as on the day"},
        {"--data-dir DIR", "the folder of the saved data, only read"},
        kJson}},
      {"screenshot",
       "the game drawn offscreen to a PNG",
       {"tidelands screenshot --level N | --code C --out F.png [--size WxH] [--moves M]",
        "    [--hold FROM>TO] [--time T] [--menu pause|levels|settings] [--data-dir DIR]"},
       {kLevel,
        kCode,
        {"--out F.png", "the picture to write; - for standard output"},
        {"--size WxH", "the picture's size (1080x1920 by default)"},
        {"--moves M", "the moves made first, in the play --moves form"},
        {"--hold FROM>TO", "catch one more move in the middle, its island held over TO"},
        {"--time T", "seconds of game time before the picture (4 by default)"},
        {"--menu M", "open the pause menu, the level select or the settings"},
        {"--data-dir DIR", "read the progress and settings there, writing nothing"}}},
      {"author",
       "tools for the board: grids, the stored board, the road library",
       {"tidelands author grid --shape hexagon|rectangle|parallelogram|triangle --width W",
        "    --height H [--orientation flat|pointy] [--json]", "tidelands author board [--json]",
        "tidelands author roads [--json]"},
       {{"--shape S", "grid: hexagon, rectangle, parallelogram or triangle"},
        {"--width W", "grid: its width, 0 to 500 (1 to 500 for a rectangle)"},
        {"--height H", "grid: its height, as the width"},
        {"--orientation O", "grid: flat (the default) or pointy"},
        kJson}},
      {"help", "this text; tidelands COMMAND --help gives a command's options", {}, {}},
  };
  return kCommands;
}

void AppendOptions(std::string& text, const std::vector<OptionLine>& options) {
  for (const OptionLine& option : options) {
    std::string line = "  " + std::string(option.flag);
    line.resize(std::max<size_t>(line.size() + 2, 20), ' ');
    text += line + std::string(option.meaning) + '\n';
  }
}

}  // namespace

std::span<const std::string_view> CommandNames() {
  static const std::vector<std::string_view> kNames = [] {
    std::vector<std::string_view> names;
    for (const CommandHelp& command : Commands()) names.push_back(command.name);
    return names;
  }();
  return kNames;
}

std::string ProgramUsage() {
  std::string text =
      "usage: tidelands [--level N | --code C] [--data-dir DIR] [--seed S] [--mute] "
      "[--fullscreen]\n"
      "                 [--size WxH] [--lang CODE]\n"
      "       tidelands COMMAND [OPTIONS]\n"
      "\n"
      "Without a command the game plays in a window:\n";
  AppendOptions(text, WindowOptions());
  text += "\nCommands:\n";
  for (const CommandHelp& command : Commands()) {
    std::string line = "  " + std::string(command.name);
    line.resize(14, ' ');
    text += line + std::string(command.summary) + '\n';
  }
  text += "\ntidelands COMMAND --help lists a command's options.\n";
  return text;
}

std::optional<std::string> CommandUsage(std::string_view command) {
  const auto found = std::find_if(Commands().begin(), Commands().end(),
                                  [&](const CommandHelp& help) { return help.name == command; });
  if (found == Commands().end()) return std::nullopt;
  if (found->forms.empty()) return ProgramUsage();
  std::string text;
  for (size_t i = 0; i < found->forms.size(); ++i)
    text += (i == 0 ? "usage: " : "       ") + std::string(found->forms[i]) + '\n';
  // The summary as a sentence of its own.
  std::string sentence(found->summary);
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  text += sentence + ".\n";
  if (!found->options.empty()) {
    text += "\nOptions:\n";
    AppendOptions(text, found->options);
  }
  return text;
}

bool AsksForHelp(std::span<const std::string> args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace tl
