#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics.h"
#include "engine/preferences.h"
#include "tests/app/child_process.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;

// Whether `pid` has ended, without collecting it.
bool Ended(int pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Waits up to `limit` for `done`, checking every 20 ms.
template <class Done>
bool WaitFor(Done done, std::chrono::seconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Asks every top-level window of process `pid` to close as a window manager's close button does
// (the WM_DELETE_WINDOW message); false when the display cannot be reached or no window is found.
bool PressCloseButton(int pid) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Atom processId = XInternAtom(display, "_NET_WM_PID", False);
  Window root = DefaultRootWindow(display), parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  int sent = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* value = nullptr;
      if (XGetWindowProperty(display, children[i], processId, 0, 1, False, XA_CARDINAL, &type,
                             &format, &items, &after, &value) != Success)
        continue;
      const bool ours = value && items == 1 &&
                        *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid);
      if (value) XFree(value);
      if (!ours) continue;
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(deleteWindow);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, children[i], False, NoEventMask, &event);
      ++sent;
    }
    if (children) XFree(children);
  }
  XFlush(display);
  XCloseDisplay(display);
  return sent > 0;
}

// The windowed game in a data folder seeded with saved data, stale temporary files of its own
// and files that are not its own.
class QuitSignal : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "the windowed game needs a display";
    std::string pattern = (fs::temp_directory_path() / "tl-quit-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }

  void Seed(const std::string& preferences) const {
    for (const std::string& name : Listing(folder)) fs::remove_all(folder / name);
    std::ofstream(folder / kPreferencesFileName, std::ios::binary) << preferences;
    for (const char* name : {".preferences.txt.Ab12Cd", ".preferences.txt.x9Y8z7", "notes.txt",
                             ".analytics.jsonl.Ab12Cd", ".preferences.txt.Ab12Cd.old"})
      std::ofstream(folder / name) << "levelNb=7\n";
  }

  // Starts the game with `more` arguments, lets it run a while past its level start, asks it to
  // end with `end` (given its process id; false when it could not ask) and waits for it to end.
  ChildOutcome RunAndEnd(const std::vector<std::string>& more,
                         const std::function<bool(int)>& end) const {
    std::vector<std::string> args = {"--data-dir", folder.string(), "--mute", "--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    const RunningProgram game = StartProgram(args, "/dev/null");
    const bool started = WaitFor(
        [&] {
          return ReadWholeFile(folder / kAnalyticsFileName).find("game_started") !=
                     std::string::npos ||
                 Ended(game.pid);
        },
        std::chrono::seconds(60));
    // A second of frames in the window's loop before the end is asked for.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const bool asked = started && end(game.pid);
    const bool ended = asked && WaitFor([&] { return Ended(game.pid); }, std::chrono::seconds(30));
    if (!ended) ::kill(game.pid, SIGKILL);
    ChildOutcome outcome = FinishProgram(game);
    EXPECT_TRUE(started) << "the game never started its level";
    EXPECT_TRUE(asked) << "the game could not be asked to end";
    EXPECT_TRUE(ended) << "the game did not end when asked";
    return outcome;
  }

  // Runs the game as `RunAndEnd` does, ending it with `signal`.
  ChildOutcome RunAndSignal(int signal) const {
    return RunAndEnd({}, [signal](int pid) { return ::kill(pid, signal) == 0; });
  }

  fs::path folder;
};

// Each quit signal ends the game as closing its window does: status 0, the saved data as the game
// left it, the warnings about it on stderr, and no temporary file of its own left behind.
TEST_F(QuitSignal, EndsTheGameAsANormalQuitThatKeepsTheSavedData) {
  struct Case {
    const char* name;
    int signal;
    std::string preferences;
    // What stands in the file after the game ended.
    std::string saved;
    std::vector<std::string> warnings;
  };
  const std::string inProgress =
      "levelNb=2\r\nresumeLevel=2\r\nresumeMoves=\"river>14;river>15\"\r\n"
      "resumeTutorialClosed=1\r\nmusicVolume=30\r\n";
  const Case cases[] = {
      {"a level in progress, Windows line endings", SIGTERM, inProgress, inProgress, {}},
      {"a saved level that names no level, a stray key",
       SIGINT,
       "levelNb=50\njunk=1\n",
       "levelNb=50\njunk=1\n",
       {"line 2: not a key the game keeps",
        "saved level number 50 names no level; starting the first level"}},
      // The level start drops a list that no longer replays and saves: the stray key goes too.
      {"saved moves that no longer replay",
       SIGHUP,
       "levelNb=2\nresumeLevel=2\nresumeMoves=\"37>38\"\nwindow=3\n",
       "levelNb=2\n",
       {"line 4: not a key the game keeps", "the saved moves of level 2 no longer replay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seed(c.preferences);
    const ChildOutcome outcome = RunAndSignal(c.signal);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadWholeFile(folder / kPreferencesFileName), c.saved);
    // One line a warning, in the order the game met them.
    std::vector<std::string> lines;
    std::istringstream err(outcome.err);
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), c.warnings.size()) << outcome.err;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_THAT(lines[i], StartsWith("tidelands: warning: "));
      EXPECT_THAT(lines[i], HasSubstr(c.warnings[i]));
    }
    EXPECT_EQ(Listing(folder),
              (std::set<std::string>{"preferences.txt", "analytics.jsonl", "notes.txt",
                                     ".analytics.jsonl.Ab12Cd", ".preferences.txt.Ab12Cd.old"}));
  }
}

// The window's close button ends the game with status 0 and its one save, which keeps the
// window's size for the next start.
TEST_F(QuitSignal, TheCloseButtonEndsTheGameWithItsSave) {
  const ChildOutcome outcome = RunAndEnd({"--size", "700x900"}, PressCloseButton);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(ReadWholeFile(folder / kPreferencesFileName), HasSubstr("windowSize=\"700x900\""));
}

}  // namespace
}  // namespace tl
