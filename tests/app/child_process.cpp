/*
 * Runs the game's binary as a child process and collects its exit status, peak memory and output.
 * `StartProgram` returns without waiting, so several children can run at once; `FinishProgram`
 * waits for one, reads its output and deletes its folder. Call it exactly once per started
 * program, since it reaps the process and removes the files. Output goes to files, not pipes, so a
 * child never stalls on a full pipe while nobody reads.
 */
#include "tests/app/child_process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared outside `tl`, because inside it the name would mean a different variable from the C
// library's.
extern char** environ;

namespace tl {

std::string ReadWholeFile(const std::filesystem::path& path) {
  // Binary mode keeps every byte as written. A file that cannot be opened reads as an empty text,
  // not as an error.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

RunningProgram StartProgram(const std::vector<std::string>& args,
                            const std::filesystem::path& input,
                            const std::vector<std::string>& environment) {
  std::string folder = (std::filesystem::temp_directory_path() / "tidelands-child-XXXXXX").string();
  // `mkdtemp` replaces the X's in place, so `folder` then holds the real, unique name.
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the output");
  const std::filesystem::path outPath = std::filesystem::path(folder) / "out";
  const std::filesystem::path errPath = std::filesystem::path(folder) / "err";

  std::vector<std::string> words = {TIDELANDS_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into `words`, which must stay unchanged until the spawn; the closing null
  // marks the end of the list.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables = environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable = *entry;
    // The name keeps its "=", so only whole names match: a given "HOMEPAGE=x" does not replace an
    // inherited "HOME=/a".
    const std::string_view name = variable.substr(0, variable.find('=') + 1);
    const bool replaced =
        std::any_of(variables.begin(), variables.end(),
                    [&](const std::string& given) { return given.starts_with(name); });
    if (!replaced) variables.emplace_back(variable);
  }
  // Collected only once `variables` is complete, as a growing vector may move its strings and
  // leave the pointers dangling.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // `posix_spawn` returns the error number itself, 0 for success.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  return {pid, folder};
}

ChildOutcome FinishProgram(const RunningProgram& program) {
  ChildOutcome outcome;
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait before the child ends; the loop then waits again.
  while (wait4(program.pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Follows the shell's convention: an exit code of 3 stays 3, and an end by signal 9 gives 137.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.peakKilobytes = usage.ru_maxrss;
  outcome.out = ReadWholeFile(program.outputFolder / "out");
  outcome.err = ReadWholeFile(program.outputFolder / "err");
  std::filesystem::remove_all(program.outputFolder);
  return outcome;
}

ChildOutcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& input) {
  return FinishProgram(StartProgram(args, input));
}

}  // namespace tl
