#include "engine/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A fresh folder per test and the warnings the store gave.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tl-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "preferences.txt";
  }
  void TearDown() override { fs::remove_all(folder); }

  WarningCallback Collect() {
    return [this](const std::string& line) { warnings.push_back(line); };
  }
  void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::set<std::string> Listing(const fs::path& where) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(where))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path folder;
  fs::path file;
  std::vector<std::string> warnings;
};

TEST_F(PreferencesTest, SavedValuesReadBackInANewStore) {
  {
    Preferences prefs(file, Collect());
    EXPECT_FALSE(prefs.HasKey("levelNb"));
    EXPECT_TRUE(prefs.SetInt("levelNb", 3));
    EXPECT_TRUE(prefs.SetInt("levelNb", 7));  // overwrites
    EXPECT_TRUE(prefs.SetInt("a.b-c_D9", std::numeric_limits<int>::min()));
    EXPECT_TRUE(prefs.SetInt("max", std::numeric_limits<int>::max()));
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_EQ(ReadFile(file), "a.b-c_D9=-2147483648\nlevelNb=7\nmax=2147483647\n");
  Preferences again(file, Collect());
  EXPECT_EQ(again.GetInt("levelNb"), 7);
  EXPECT_EQ(again.GetInt("a.b-c_D9"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetInt("max", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(again.GetInt("other", 42), 42);
  EXPECT_THAT(warnings, ::testing::IsEmpty());
  EXPECT_EQ(Listing(folder), std::set<std::string>{"preferences.txt"});
}

TEST_F(PreferencesTest, MissingFileAndFolderAreAnEmptyStoreWithoutWarning) {
  fs::path nested = folder / "data" / "tidelands" / "preferences.txt";
  Preferences prefs(nested, Collect());
  EXPECT_EQ(prefs.GetInt("levelNb"), std::nullopt);
  EXPECT_EQ(prefs.GetInt("levelNb", 0), 0);
  EXPECT_THAT(warnings, ::testing::IsEmpty());

  prefs.SetInt("levelNb", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(nested), "levelNb=1\n");
}

TEST_F(PreferencesTest, StoreInMemoryOnlyWritesNothing) {
  Preferences prefs;
  prefs.SetInt("levelNb", 4);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("levelNb"), 4);
  EXPECT_TRUE(prefs.file().empty());
  EXPECT_THAT(Listing(folder), ::testing::IsEmpty());
}

TEST_F(PreferencesTest, BadContentReadsAsAbsentWithOneWarning) {
  struct Case {
    std::string name;
    std::string content;
  };
  const Case cases[] = {
      {"garbage", "hello world\n"},
      {"half-written line", "levelNb="},
      {"key only", "levelNb\n"},
      {"huge number", "levelNb=99999999999999999999\n"},
      {"just past int", "levelNb=2147483648\n"},
      {"just below int", "levelNb=-2147483649\n"},
      {"empty file", ""},
      {"binary", std::string("\x00\xff\x13levelNb=3\x00\n\x7f", 13)},
      {"plus sign", "levelNb=+3\n"},
      {"fraction", "levelNb=3.5\n"},
      {"spaces", "levelNb = 3\n"},
      {"hex", "levelNb=0x10\n"},
      {"bad key", "level Nb=3\n"},
      {"blank lines", "\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    warnings.clear();
    WriteFile(file, c.content);
    Preferences prefs(file, Collect());
    EXPECT_FALSE(prefs.HasKey("levelNb"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));
  }
}

TEST_F(PreferencesTest, GoodLinesSurviveBadOnesAndTheWarningCountsThem) {
  WriteFile(file, "levelNb=4\nbroken\nother=x\nvolume=-0012");
  Preferences prefs(file, Collect());
  EXPECT_EQ(prefs.GetInt("levelNb"), 4);
  EXPECT_EQ(prefs.GetInt("volume"), -12);
  EXPECT_FALSE(prefs.HasKey("other"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("line 2"));
  EXPECT_THAT(warnings[0], HasSubstr("1 more"));
}

TEST_F(PreferencesTest, UnreadableFileReadsAsAbsentWithOneWarning) {
  fs::create_directory(file);  // a folder where the file should be cannot be read as one
  Preferences prefs(file, Collect());
  EXPECT_FALSE(prefs.HasKey("levelNb"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("is a folder, not a regular file"));
}

TEST_F(PreferencesTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    std::string name;
    // Prepares the folder and returns the file to save to.
    std::function<fs::path()> setup;
    // Calls the save; the write-failure case limits file sizes around it.
    std::function<bool(Preferences&)> save = [](Preferences& prefs) { return prefs.Save(); };
  };
  const Case cases[] = {
      {"folder is a file",
       [&] {
         WriteFile(folder / "blocker", "keep");
         return folder / "blocker" / "preferences.txt";
       }},
      {"target is a folder",
       [&] {
         fs::create_directory(file);
         WriteFile(file / "inside", "keep");
         return file;
       }},
      {"write fails",
       [&] {
         WriteFile(file, "levelNb=3\n");
         return file;
       },
       [](Preferences& prefs) {
         // A file size limit below the new content makes the write fail part way.
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         rlimit small = old;
         small.rlim_cur = 8;
         auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
         ::setrlimit(RLIMIT_FSIZE, &small);
         bool saved = prefs.Save();
         ::setrlimit(RLIMIT_FSIZE, &old);
         std::signal(SIGXFSZ, oldHandler);
         return saved;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directory(folder);
    warnings.clear();
    fs::path target = c.setup();
    Preferences prefs(target, Collect());
    auto before = Listing(folder);
    std::string oldContent = fs::is_regular_file(target) ? ReadFile(target) : "";
    prefs.SetInt("levelNb", 12);
    prefs.SetInt("aLongerKeyThatDoesNotFit", 123456);

    EXPECT_FALSE(c.save(prefs));
    // One fault, one warning: a path the load refused was warned of then, and its save adds none.
    EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(Listing(folder), before);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(ReadFile(target), oldContent);
    }
  }
}

// The writer never writes what the reader would refuse: values that would make the file longer
// than it may be leave the old file as it is, warned of once, and the next save that fits writes.
TEST_F(PreferencesTest, ASaveNeverWritesAFileTheLoadWouldRefuse) {
  WriteFile(file, "levelNb=3\n");
  Preferences prefs(file, Collect());
  const size_t line = std::string("long=\"\"\n").size();
  prefs.SetString("long", std::string(kMaxPreferencesBytes - line - 11, 'x'));
  EXPECT_TRUE(prefs.Save());  // exactly the bound: "levelNb=3\n" is 10 bytes, one to spare
  EXPECT_EQ(fs::file_size(file), kMaxPreferencesBytes - 1);
  EXPECT_EQ(Preferences(file, Collect()).GetInt("levelNb"), 3);
  prefs.SetString("long", std::string(kMaxPreferencesBytes - line - 9, 'x'));
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(fs::file_size(file), kMaxPreferencesBytes - 1);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("not saved"));
  prefs.SetString("long", "short");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(file), "levelNb=3\nlong=\"short\"\n");
  EXPECT_EQ(warnings.size(), 1u);
}

// The browser copies the folder to lasting storage on this call, so it must follow each save
// that reached the file and none that failed.
TEST_F(PreferencesTest, SavedCallbackFollowsEverySaveThatWroteTheFile) {
  Preferences prefs(file, Collect());
  int saves = 0;
  std::string seen;
  prefs.OnSaved([&] {
    ++saves;
    seen = ReadFile(file);
  });
  prefs.SetInt("levelNb", 2);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(seen, "levelNb=2\n");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(saves, 2);

  fs::create_directory(folder / "blocker");
  Preferences blocked(folder / "blocker", Collect());
  blocked.OnSaved([&] { ++saves; });
  blocked.SetInt("levelNb", 3);
  EXPECT_FALSE(blocked.Save());
  EXPECT_EQ(saves, 2);
}

TEST_F(PreferencesTest, SavingAnEmptyStoreRemovesTheFile) {
  WriteFile(file, "garbage\n");
  Preferences prefs(file, Collect());
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file));
  warnings.clear();
  Preferences again(file, Collect());
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(PreferencesTest, KeysTheFileCannotHoldAreRefused) {
  Preferences prefs(file, Collect());
  for (std::string key : {"", "level nb", "a=b", "line\nbreak", "caf\xc3\xa9"}) {
    SCOPED_TRACE(key);
    warnings.clear();
    EXPECT_FALSE(prefs.SetInt(key, 1));
    EXPECT_FALSE(prefs.HasKey(key));
    EXPECT_EQ(warnings.size(), 1u);
  }
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferencesTest, TextValuesReadBackBesideIntegersOfOlderSaves) {
  // A save from before text values existed reads as it did.
  WriteFile(file, "levelNb=7\n");
  Preferences prefs(file, Collect());
  EXPECT_EQ(prefs.GetInt("levelNb"), 7);
  const std::string awkward = R"(path>37;60>46 "quoted" \back\)";
  ASSERT_TRUE(prefs.SetString("resumeMoves", awkward));
  ASSERT_TRUE(prefs.SetString("empty", ""));
  ASSERT_TRUE(prefs.Save());

  Preferences again(file, Collect());
  EXPECT_EQ(again.GetString("resumeMoves"), awkward);
  EXPECT_EQ(again.GetString("empty"), "");
  EXPECT_EQ(again.GetInt("levelNb"), 7);
  // A text is not an integer and an integer is not a text.
  EXPECT_EQ(again.GetInt("resumeMoves"), std::nullopt);
  EXPECT_EQ(again.GetString("levelNb"), std::nullopt);
  again.Remove("resumeMoves");
  EXPECT_FALSE(again.HasKey("resumeMoves"));
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(PreferencesTest, BrokenTextValuesReadAsAbsentWithOneWarning) {
  for (std::string content : {"moves=\"path>37\n", "moves=\"a\"b\"\n", "moves=\"a\\x\"\n",
                              "moves=\"a\\\"\n", "moves=\"tab\there\"\n"}) {
    SCOPED_TRACE(content);
    warnings.clear();
    WriteFile(file, content);
    Preferences prefs(file, Collect());
    EXPECT_FALSE(prefs.HasKey("moves"));
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(PreferencesTest, TextsWithControlCharactersAreRefused) {
  Preferences prefs(file, Collect());
  for (const std::string& text :
       {std::string("two\nlines"), std::string("carriage\rreturn"), std::string("nul\0", 4)}) {
    warnings.clear();
    EXPECT_FALSE(prefs.SetString("moves", text));
    EXPECT_FALSE(prefs.HasKey("moves"));
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(PreferencesTest, WindowsLineEndingsReadAsTheirValues) {
  WriteFile(file, "levelNb=3\r\nresumeMoves=\"path>37\"\r\nmute=1\r");
  Preferences prefs(file, Collect());
  EXPECT_EQ(prefs.GetInt("levelNb"), 3);
  EXPECT_EQ(prefs.GetString("resumeMoves"), "path>37");
  EXPECT_EQ(prefs.GetInt("mute"), 1);
  EXPECT_THAT(warnings, ::testing::IsEmpty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(file), "levelNb=3\nmute=1\nresumeMoves=\"path>37\"\n");
}

// A store that knows its keys drops the others a file brings, so they are not written back.
TEST_F(PreferencesTest, KeysOutsideTheKnownOnesAreDroppedWithTheLoadsOneWarning) {
  constexpr std::array<std::string_view, 2> kKnown = {"levelNb", "resumeMoves"};
  WriteFile(file, "junk=1\nlevelNb=4\nx.y=\"text\"\nresumeMoves=\"path>37\"\nbroken\n");
  Preferences prefs(file, Collect(), kKnown);
  EXPECT_EQ(prefs.GetInt("levelNb"), 4);
  EXPECT_EQ(prefs.GetString("resumeMoves"), "path>37");
  EXPECT_FALSE(prefs.HasKey("junk"));
  EXPECT_FALSE(prefs.HasKey("x.y"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("line 1: not a key the game keeps"));
  EXPECT_THAT(warnings[0], HasSubstr("2 more bad lines"));

  warnings.clear();
  EXPECT_FALSE(prefs.SetInt("junk", 2));
  EXPECT_FALSE(prefs.SetString("other", "x"));
  EXPECT_EQ(warnings.size(), 2u);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(file), "levelNb=4\nresumeMoves=\"path>37\"\n");
}

// Only the store's own temporary names go, and only those no save in progress holds.
TEST_F(PreferencesTest, StaleTemporaryFilesGoAtTheStartAndAtTheNextSave) {
  const fs::path outside = folder / "outside";
  const std::set<std::string> stale = {".preferences.txt.Ab12Cd", ".preferences.txt.000000",
                                       ".preferences.txt.zzzzzz"};
  const std::set<std::string> kept = {"preferences.txt",
                                      ".preferences.txt.Ab12C",
                                      ".preferences.txt.Ab12Cd7",
                                      ".preferences.txt.Ab-2Cd",
                                      ".preferences.txt.Ab12Cd~",
                                      "preferences.txt.Ab12Cd",
                                      ".analytics.jsonl.Ab12Cd",
                                      ".preferences.txtXAb12Cd",
                                      "notes.txt",
                                      "outside",
                                      ".preferences.txt.Folder",
                                      ".preferences.txt.Link00",
                                      ".preferences.txt.Pipe00",
                                      ".preferences.txt.Held00"};
  for (const std::string& name : kept) WriteFile(folder / name, "mine");
  fs::remove(outside);
  fs::create_directory(outside);
  WriteFile(outside / "target", "keep");
  fs::remove(folder / ".preferences.txt.Folder");
  fs::create_directory(folder / ".preferences.txt.Folder");
  fs::remove(folder / ".preferences.txt.Link00");
  fs::create_symlink(outside / "target", folder / ".preferences.txt.Link00");
  fs::remove(folder / ".preferences.txt.Pipe00");
  ASSERT_EQ(::mkfifo((folder / ".preferences.txt.Pipe00").c_str(), 0600), 0);
  WriteFile(file, "levelNb=2\n");
  const auto seedStale = [&] {
    for (const std::string& name : stale) WriteFile(folder / name, "levelNb=1\n");
  };
  seedStale();
  // A save in progress in another game holds its temporary locked.
  const int held = ::open((folder / ".preferences.txt.Held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  std::set<std::string> expected = kept;
  {
    SCOPED_TRACE("start");
    Preferences prefs(file, Collect());
    prefs.RemoveStaleTemporaries();
    EXPECT_EQ(Listing(folder), expected);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
  }
  {
    SCOPED_TRACE("save");
    seedStale();
    ::close(held);  // its game was killed: the lock went with it
    expected.erase(".preferences.txt.Held00");
    Preferences prefs(file, Collect());
    prefs.SetInt("levelNb", 3);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Listing(folder), expected);
    EXPECT_EQ(ReadFile(file), "levelNb=3\n");
    EXPECT_EQ(ReadFile(outside / "target"), "keep");
    EXPECT_TRUE(fs::is_symlink(folder / ".preferences.txt.Link00"));
    EXPECT_THAT(warnings, ::testing::IsEmpty());
  }
}

// A process killed at any moment of its saves leaves the old or the new list, never a mix, and
// no temporary file once the next start has cleared up.
TEST_F(PreferencesTest, AKillDuringSavesLeavesTheOldOrTheNewList) {
  const std::string shortList = "path>37";
  const std::string longList = "path>37;60>46;river>12;forest>13;village>30;12>palette";
  {
    Preferences first(file, {});
    first.SetString("resumeMoves", shortList);
    ASSERT_TRUE(first.Save());
  }
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Preferences prefs(file, {});
      for (int i = 0;; ++i) {
        prefs.SetString("resumeMoves", i % 2 ? shortList : longList);
        prefs.SetInt("moveCount", i);
        prefs.Save();
      }
    }
    // Kill it somewhere in its stream of saves: a different moment each round.
    ::usleep(static_cast<useconds_t>(300 + 700 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    warnings.clear();
    Preferences after(file, Collect());
    EXPECT_THAT(warnings, ::testing::IsEmpty()) << "round " << round;
    const std::optional<std::string> list = after.GetString("resumeMoves");
    ASSERT_TRUE(list.has_value()) << "round " << round;
    EXPECT_TRUE(*list == shortList || *list == longList) << *list;
    // The next start clears what the killed save left.
    after.RemoveStaleTemporaries();
    EXPECT_EQ(Listing(folder), std::set<std::string>{"preferences.txt"}) << "round " << round;
  }
}

// What stands at `path`, links not followed, for comparing before and after.
std::string KindAt(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "nothing";
  if (S_ISLNK(status.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISFIFO(status.st_mode)) return "pipe";
  if (S_ISSOCK(status.st_mode)) return "socket";
  if (S_ISDIR(status.st_mode)) return "folder";
  if (S_ISREG(status.st_mode)) return "file of " + std::to_string(status.st_size) + " bytes";
  return "other";
}

// A socket bound at `path`; its descriptor, or -1.
int BindSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.string().size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

// Anything at the file's path but a regular file within the size bound is refused at once with
// one warning, never read or waited on, and left as it is by every save.
TEST_F(PreferencesTest, SpecialFilesAtThePathAreRefusedAndLeftAsTheyAre) {
  struct Case {
    std::string name;
    // Puts the thing at `file`; false when this machine cannot.
    std::function<bool()> make;
    std::string warning;
  };
  int socketFd = -1;
  const std::string oversized = "levelNb=3\n" + std::string(kMaxPreferencesBytes, '#');
  const Case cases[] = {
      {"named pipe", [&] { return ::mkfifo(file.c_str(), 0600) == 0; },
       "is a named pipe, not a regular file"},
      {"link to an endless device",
       [&] {
         fs::create_symlink("/dev/zero", file);
         return true;
       },
       "leads to /dev/zero, a character device"},
      {"folder", [&] { return fs::create_directory(file); }, "is a folder, not a regular file"},
      {"socket",
       [&] {
         socketFd = BindSocket(file);
         return socketFd >= 0;
       },
       "is a socket, not a regular file"},
      {"oversized file",
       [&] {
         WriteFile(file, oversized);
         return true;
       },
       "more than the 1048576 it may have"},
      {"link loop",
       [&] {
         fs::create_symlink("loop", folder / "loop");
         fs::create_symlink("loop", file);
         return true;
       },
       "too many symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directory(folder);
    warnings.clear();
    if (!c.make()) {
      ADD_FAILURE() << "cannot make it here";
      continue;
    }
    const std::string before = KindAt(file);
    // A read that waited on the pipe or the device would never get here.
    ::alarm(20);
    Preferences prefs(file, Collect());
    ::alarm(0);
    EXPECT_FALSE(prefs.HasKey("levelNb"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(c.warning));
    EXPECT_THAT(warnings[0], HasSubstr("left as it is"));

    prefs.SetInt("levelNb", 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(warnings.size(), 1u) << warnings.back();
    EXPECT_EQ(KindAt(file), before);
    if (c.name == "oversized file") {
      EXPECT_EQ(ReadFile(file), oversized);
    }
    std::set<std::string> names = Listing(folder);
    names.erase("loop");
    EXPECT_EQ(names, std::set<std::string>{"preferences.txt"});
    if (socketFd >= 0) ::close(socketFd);
    socketFd = -1;
  }
}

// A file that grows past the bound or turns into a pipe after the load is refused by the save,
// which leaves it as it is.
TEST_F(PreferencesTest, ASaveRefusesWhatCameToStandThereSinceTheLoad) {
  const std::string oversized = std::string(kMaxPreferencesBytes + 1, '#');
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"grew", [&] { WriteFile(file, oversized); }},
      {"pipe",
       [&] {
         fs::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    WriteFile(file, "levelNb=2\n");
    warnings.clear();
    Preferences prefs(file, Collect());
    EXPECT_EQ(prefs.GetInt("levelNb"), 2);
    change();
    const std::string before = KindAt(file);
    prefs.SetInt("levelNb", 3);
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("not saved"));
    EXPECT_EQ(KindAt(file), before);
    fs::remove(file);
  }
}

// A link is followed: the file it leads to is read and replaced, the link staying a link; a
// replaced file keeps its permission bits, and a new one is the player's own.
TEST_F(PreferencesTest, LinksAreFollowedAndReplacedFilesKeepTheirMode) {
  struct Case {
    std::string name;
    bool throughLink;
    // Permission bits of the file before the save; 0 for no file yet.
    mode_t mode;
    mode_t expectedMode;
  };
  const Case cases[] = {
      {"plain file", false, 0644, 0644},
      {"group readable", false, 0640, 0640},
      {"through a link", true, 0604, 0604},
      {"new file", false, 0, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder / "real");
    const fs::path real = c.throughLink ? folder / "real" / "prefs" : file;
    if (c.mode != 0) {
      WriteFile(real, "levelNb=2\n");
      ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
    }
    if (c.throughLink) fs::create_symlink("real/prefs", file);
    warnings.clear();
    Preferences prefs(file, Collect());
    EXPECT_EQ(prefs.GetInt("levelNb"), c.mode != 0 ? std::optional<int>(2) : std::nullopt);
    prefs.SetInt("levelNb", 7);
    ASSERT_TRUE(prefs.Save());
    EXPECT_THAT(warnings, ::testing::IsEmpty());
    EXPECT_EQ(ReadFile(real), "levelNb=7\n");
    if (c.throughLink) {
      EXPECT_EQ(KindAt(file), "link to real/prefs");
    }
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.expectedMode);
    EXPECT_EQ(Listing(real.parent_path()).size(), c.throughLink ? 1u : 2u);
  }
}

// Two stores on one file: each save reads the file again under the lock and hands it to the
// merge before writing, so what another store saved meanwhile reaches the merge.
TEST_F(PreferencesTest, EachSaveMergesWhatTheFileHoldsNow) {
  const auto keepHighest = [](const Preferences& saved, Preferences& saving) {
    saving.SetInt("best", std::max(saved.GetInt("best", 0), saving.GetInt("best", 0)));
  };
  Preferences first(file, Collect());
  Preferences second(file, Collect());
  first.MergeOnSave(keepHighest);
  second.MergeOnSave(keepHighest);
  first.SetInt("best", 9);
  first.SetInt("own", 1);
  ASSERT_TRUE(first.Save());
  second.SetInt("best", 4);
  second.SetInt("own", 2);
  ASSERT_TRUE(second.Save());
  EXPECT_EQ(ReadFile(file), "best=9\nown=2\n");
  EXPECT_EQ(second.GetInt("best"), 9);

  // A store without a merge writes its own values only.
  Preferences plain(file, Collect());
  plain.SetInt("best", 1);
  ASSERT_TRUE(plain.Save());
  EXPECT_EQ(ReadFile(file), "best=1\nown=2\n");
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

// A save waits for the lock another game's save holds, then goes on; one held for seconds by
// something else makes the save fail with a warning rather than hang the game.
TEST_F(PreferencesTest, ASaveWaitsForTheFoldersLockButNotForEver) {
  Preferences prefs(file, Collect());
  prefs.SetInt("levelNb", 3);
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  // Held on a descriptor of its own, the lock stands against the store's as another game's would.
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  EXPECT_FALSE(prefs.Save());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("kept the folder locked"));
  EXPECT_FALSE(fs::exists(file));

  // Let go within the wait: the save goes through.
  warnings.clear();
  std::thread release([lock] {
    ::usleep(200000);
    ::close(lock);
  });
  EXPECT_TRUE(prefs.Save());
  release.join();
  EXPECT_THAT(warnings, ::testing::IsEmpty());
  EXPECT_EQ(ReadFile(file), "levelNb=3\n");
}

TEST(DefaultDataDir, FollowsTheDataHomeThenTheHomeFolder) {
  struct Case {
    const char* dataHome;  // null: unset
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data/home", "/home/u", "/data/home/tidelands"},
      {"relative/dir", "/home/u", "/home/u/.local/share/tidelands"},
      {"", "/home/u", "/home/u/.local/share/tidelands"},
      {nullptr, "/home/u", "/home/u/.local/share/tidelands"},
  };
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  };
  auto oldDataHome = saved("XDG_DATA_HOME");
  auto oldHome = saved("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
    restore("XDG_DATA_HOME", c.dataHome ? std::optional<std::string>(c.dataHome) : std::nullopt);
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(DefaultDataDir(), c.expected);
  }
  restore("XDG_DATA_HOME", oldDataHome);
  restore("HOME", oldHome);
}

}  // namespace
}  // namespace tl
